"""What the tests of tabulon-view's web page share: running the programs,
and reading a page back into its entries with Python's html.parser.

A page read back is a Page: its title, heading, header line, style,
scripts and policy, and per entry of its list (ol.files) an Entry: id,
link, name, date, new-file mark (text and class), size and description
lines, each line a list of runs (text, class or None for the page's own
description colour).
"""

import html.parser
import os
import re
import subprocess
import sys

SKIP = 77  # the status by which a test tells CTest it was skipped


def Skip(message):
    print("SKIPPED: " + message)
    sys.exit(SKIP)


def Run(argv, cwd=None, env=None, timeout=120):
    """Runs argv; returns (status, standard output bytes)."""
    result = subprocess.run(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, timeout=timeout)
    return result.returncode, result.stdout


class Entry:
    def __init__(self, attributes):
        self.id = attributes.get("id")
        self.classes = attributes.get("class")
        self.href = None
        self.name = ""
        self.date = ""
        self.mark = None  # (text, class)
        self.size = ""
        self.lines = None  # None without a pre element

    def LineTexts(self):
        return ["".join(text for text, _ in line) for line in self.lines or []]

    def __repr__(self):
        return "Entry(%r)" % self.__dict__


class Page(html.parser.HTMLParser):
    VOID = {"meta", "input", "br", "img", "link", "hr", "wbr", "source", "col", "area"}

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.stack = []  # (tag, attributes) of the open elements
        self.title = ""
        self.heading = ""
        self.about = ""
        self.written = None  # the datetime of the time element
        self.style = ""
        self.scripts = []
        self.policy = None
        self.tools_hidden = None
        self.heads = []
        self.entries = []
        self.entry = None
        self.part = None  # which part of the entry the parser is in
        self.run_class = None
        self.pre_start = False
        self.feed(text)
        self.close()

    def Inside(self, tag):
        return any(open_tag == tag for open_tag, _ in self.stack)

    def InParagraph(self, name):
        return any(tag == "p" and attributes.get("class") == name
                   for tag, attributes in self.stack)

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "li" and self.stack and self.stack[-1][0] == "li":
            self.handle_endtag("li")  # its end tag is left out
        if tag == "meta" and attributes.get("http-equiv") == "Content-Security-Policy":
            self.policy = attributes.get("content")
        if tag == "p" and attributes.get("class") == "tools":
            self.tools_hidden = "hidden" in attributes
        if tag == "script":
            self.scripts.append("")
        if tag == "li" and self.Inside("ol"):
            self.entry = Entry(attributes)
            self.entries.append(self.entry)
            self.spans = 0
        elif self.entry is not None and self.stack and self.stack[-1][0] == "li":
            # A column of the entry.
            if tag == "a":
                self.part = "name"
                self.entry.href = attributes.get("href")
            elif tag == "span":
                self.spans += 1
                self.part = "date" if self.spans == 1 else "size"
            elif tag == "pre":
                self.part = "lines"
                self.entry.lines = [[]]
                self.pre_start = True
        elif self.entry is not None and tag == "span" and self.part == "date":
            self.part = "mark"
            self.entry.mark = ["", attributes.get("class")]
        elif self.entry is not None and tag == "i" and self.part == "lines":
            # A run of a description line's colour.
            self.run_class = attributes.get("class")
        if tag == "time":
            self.written = attributes.get("datetime")
        if tag not in self.VOID:
            self.stack.append((tag, attributes))

    def handle_endtag(self, tag):
        if not self.Inside(tag):
            return
        while self.stack:
            open_tag, attributes = self.stack.pop()
            if open_tag == "li":
                self.entry = None
                self.part = None
            elif self.entry is not None and open_tag == "span":
                if self.part == "mark":
                    self.part = "date"
                elif self.part in ("date", "size"):
                    self.part = None
            elif self.entry is not None and open_tag == "i" and self.part == "lines":
                self.run_class = None
            elif open_tag in ("a", "pre"):
                self.part = None
            if open_tag == tag:
                break

    def handle_data(self, data):
        tags = [tag for tag, _ in self.stack]
        if "title" in tags:
            self.title += data
        elif "h1" in tags:
            self.heading += data
        elif "style" in tags:
            self.style += data
        elif "script" in tags:
            self.scripts[-1] += data
        elif self.InParagraph("heads"):
            if data.strip():
                self.heads.append(data)
        elif self.InParagraph("about"):
            self.about += data
        elif self.entry is not None:
            if self.part == "name":
                self.entry.name += data
            elif self.part == "date":
                self.entry.date += data
            elif self.part == "mark":
                self.entry.mark[0] += data
            elif self.part == "size":
                self.entry.size += data
            elif self.part == "lines":
                if self.pre_start and data.startswith("\n"):
                    data = data[1:]  # a line end right after <pre> is no text
                self.pre_start = False
                pieces = data.split("\n")
                for index, piece in enumerate(pieces):
                    if index > 0:
                        self.entry.lines.append([])
                    if piece:
                        self.entry.lines[-1].append((piece, self.run_class))


class SetFile:
    """A file of a set as its bytes give it: the name, the visible text of
    the info line and of each description line (escapes removed, trailing
    blanks dropped), in code page 866 read as Unicode."""

    def __init__(self, name, info, lines):
        self.name = name
        self.info = info
        self.lines = lines
        self.size = info[12:].strip()


def Visible(line):
    return re.sub(rb"\\\d\d", b"", line).decode("cp866")


def ReadSet(base):
    """The files of the consistent set at base, read straight from its
    name list and descriptions file."""
    with open(base + ".nmf", "rb") as handle:
        names = [line.rstrip(b"\r").rstrip(b" ") for line in handle.read().split(b"\n")]
    with open(base + ".dsk", "rb") as handle:
        lines = handle.read().split(b"\r\n")
    files = []
    for index, name in enumerate(name for name in names if name):
        start = int(lines[index]) - 1
        count = int(lines[start + 1])
        files.append(SetFile(name.decode("cp866"), Visible(lines[start]),
                             [Visible(line).rstrip(" ") for line in
                              lines[start + 2:start + 2 + count]]))
    return files


def ReadPage(path):
    with open(path, encoding="utf-8") as handle:
        return Page(handle.read())
