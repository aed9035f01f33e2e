#!/usr/bin/env python3
"""The board's news.xml valid Atom and its NEWFILES.TXT plain text, for a
board whose names and descriptions are hostile.

    news_valid_test.py TABULON_BOARD SCHEMA WORK_DIR

Runs tabulon-board --html twice on an area whose file names and
descriptions hold markup, quotes, "]]>", "--", control bytes and code page
866 letters, and whose title holds U+2028, with a file added between the
nights; then validates news.xml with xmllint against SCHEMA (the RELAX NG
schema of RFC 4287's appendix, converted from its compact form with
trang), checks that NEWFILES.TXT is CR LF lines of at most 79 bytes
without a control byte, and, where the build writes JSON, reads ODD.json
and index.json back with Python's json and checks them against their
schema (pages/set_json.h). Skips itself when xmllint is not installed.
"""

import os
import shutil
import subprocess
import sys
import json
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


def Typed(failures, where, value, fields):
    """Each field of value of the type given (a tuple of types)."""
    if not isinstance(value, dict):
        failures.append("%s: not an object" % where)
        return
    if sorted(value) != sorted(fields):
        failures.append("%s: keys %r, expected %r" % (where, sorted(value), sorted(fields)))
    for name, types in fields.items():
        if name in value and not isinstance(value[name], types):
            failures.append("%s.%s: %r" % (where, name, value[name]))


def CheckJson(www, failures):
    set_path = os.path.join(www, "ODD.json")
    if not os.path.exists(set_path):
        print("this build writes no JSON")
        return
    with open(set_path, "rb") as handle:
        data = json.loads(handle.read().decode("utf-8"))
    Typed(failures, "ODD.json", data, {
        "schema": str, "version": int, "title": str, "area": str, "file_count": int,
        "size_total": str, "written": (str, type(None)), "files": list})
    if data.get("schema") != "tabulon-set" or data.get("version") != 1:
        failures.append("ODD.json: schema %r" % data.get("schema"))
    names = []
    for number, entry in enumerate(data.get("files", [])):
        Typed(failures, "ODD.json file %d" % number, entry, {
            "name": str, "name_cp866": str, "date": str, "size": str, "new": bool,
            "lines": list, "runs": list, "bytes": int, "time": str, "new_since_earlier": bool})
        names.append(entry.get("name"))
        if bytes.fromhex(entry.get("name_cp866", "")).decode("cp866") != entry.get("name"):
            failures.append("ODD.json file %d: name and its bytes differ" % number)
        for line, runs in zip(entry.get("lines", []), entry.get("runs", [])):
            if "".join(run["text"] for run in runs).rstrip(" ") != line or \
                    any(not 0 <= run["colour"] <= 15 for run in runs):
                failures.append("ODD.json file %d: runs %r for %r" % (number, runs, line))
    if sorted(names) != sorted(["A.ZIP", HOSTILE_NAME.decode(), "C&D.ZIP"]):
        failures.append("ODD.json names: %r" % names)
    fresh = [entry["name"] for entry in data.get("files", []) if entry.get("new_since_earlier")]
    if fresh != ["C&D.ZIP"]:
        failures.append("ODD.json new since the earlier set: %r" % fresh)
    with open(os.path.join(www, "index.json"), "rb") as handle:
        index = json.loads(handle.read().decode("utf-8"))
    Typed(failures, "index.json", index, {"schema": str, "version": int, "title": str,
                                          "areas": list})
    if index.get("title") != "Board <&> \u2028 -- ]]>":
        failures.append("index.json title: %r" % index.get("title"))
    for number, area in enumerate(index.get("areas", [])):
        Typed(failures, "index.json area %d" % number, area, {
            "name": str, "title": str, "page": str, "json": str, "has_set": bool,
            "file_count": int, "size_total": str, "marked_new": int,
            "new_tonight": (int, type(None)), "written": (str, type(None)), "tonight": str})
    if [a.get("new_tonight") for a in index.get("areas", [])] != [1]:
        failures.append("index.json areas: %r" % index.get("areas"))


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
    CheckJson(os.path.join(work, "www"), failures)
    if failures:
        print("\n".join(failures))
        return 1
    print("news.xml is valid Atom; NEWFILES.TXT is plain text; the JSON files follow their schema")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
