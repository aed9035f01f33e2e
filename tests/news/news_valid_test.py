#!/usr/bin/env python3
"""The board's news.xml valid Atom and its NEWFILES.TXT plain text, for a
board whose names and descriptions are hostile.

    news_valid_test.py TABULON_BOARD SCHEMA WORK_DIR

Runs tabulon-board --html twice on an area whose file names and
descriptions hold markup, quotes, "]]>", "--", control bytes and code page
866 letters, and whose title holds U+2028, with a file added between the
nights; then validates news.xml with xmllint against SCHEMA (the RELAX NG
schema of RFC 4287's appendix, converted from its compact form with
trang) and checks that NEWFILES.TXT is CR LF lines of at most 79 bytes
without a control byte. Skips itself when xmllint is not installed.
"""

import os
import shutil
import subprocess
import sys
import xml.dom.minidom

SKIP = 77
HOSTILE_NAME = b'<B>&".ZIP'
HOSTILE_TEXT = b'<script>alert(1)</script> ]]> -- "q" \x01\x07 \x8f\xe0\xa8\xa2\xa5\xe2'


def Run(argv, cwd):
    result = subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=120)
    return result.returncode, result.stdout


def Write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(data)


def main(argv):
    board_program, schema, work = argv[1:4]
    xmllint = shutil.which("xmllint")
    if xmllint is None:
        print("SKIPPED: xmllint is not installed (Debian package libxml2-utils)")
        return SKIP
    shutil.rmtree(work, ignore_errors=True)
    files = os.path.join(work, "files")
    Write(os.path.join(files, "FILES.BBS"),
          b"A.ZIP        first\r\n" + HOSTILE_NAME.ljust(13) + HOSTILE_TEXT + b"\r\n")
    Write(os.path.join(files, "A.ZIP"), b"a")
    Write(os.path.join(files, HOSTILE_NAME.decode()), b"b")
    Write(os.path.join(work, "lists", "ODD.lst"), b"../files ../pub/ODD\r\n")
    Write(os.path.join(work, "lists", "board.ctl"),
          'BoardTitle "Board <&> \u2028 -- ]]>"\r\nArea ODD\r\n  Title "Odd \u2028 <i>"\r\n'
          .encode("utf-8"))
    os.makedirs(os.path.join(work, "pub"))
    failures = []
    for night in (1, 2):
        status, console = Run([board_program, "--html", "www", "lists"], work)
        if status != 0:
            failures.append("night %d: status %d: %r" % (night, status, console))
        if night == 1:
            # Nothing is new on the first night; then a file is added.
            with open(os.path.join(files, "FILES.BBS"), "ab") as handle:
                handle.write(b"C&D.ZIP      " + HOSTILE_TEXT + b" again\r\n")
            Write(os.path.join(files, "C&D.ZIP"), b"c")
    feed = os.path.join(work, "www", "news.xml")
    status, output = Run([xmllint, "--noout", "--relaxng", schema, feed], work)
    if status != 0:
        failures.append("news.xml is not valid Atom: %s" % output.decode("utf-8", "replace"))
    document = xml.dom.minidom.parse(feed)
    entries = document.getElementsByTagName("entry")
    titles = [e.getElementsByTagName("title")[0].firstChild.data for e in entries]
    if titles != ["C&D.ZIP (Odd \u2028 <i>)"]:
        failures.append("news.xml entries: %r" % titles)
    with open(os.path.join(work, "lists", "NEWFILES.TXT"), "rb") as handle:
        text = handle.read()
    if not text.endswith(b"\r\n"):
        failures.append("NEWFILES.TXT does not end with CR LF")
    for number, line in enumerate(text.split(b"\r\n")[:-1], 1):
        if len(line) > 79 or any(byte < 0x20 or byte == 0x7F for byte in line):
            failures.append("NEWFILES.TXT line %d: %r" % (number, line))
    if b"C&D.ZIP" not in text or HOSTILE_NAME in text:
        failures.append("NEWFILES.TXT lists the wrong files:\n%r" % text)
    if failures:
        print("\n".join(failures))
        return 1
    print("news.xml is valid Atom; NEWFILES.TXT is plain text")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
