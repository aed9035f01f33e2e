#!/usr/bin/env python3
"""The web page of the three-file example set, read back with Python's
html.parser and checked entry by entry against the set.

    page_entries_test.py TABULON_VIEW GOLDEN_DIR WORK_DIR
"""

import base64
import hashlib
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pages  # noqa: E402

SQUARE = "\u25a0"  # the new-file mark, byte 0xFE
# The example set as its README gives it, and its description lines as
# the formatter coloured them (None: the set's own colour, 10).
EXPECTED = [
    {"id": "ALPHA.ARJ", "name": "ALPHA.ARJ", "date": "10-Mar-2004", "mark": [SQUARE, "c10"],
     "size": "2.3M", "lines": [
         [("Packer for DOS/Win, makes ", None), ("5 ", "c14"), ("Z", "c11"), ("IP ", "c13"),
          ("files", None)],
         [("  v", None), ("2", "c14"), (".", None), ("5 ", "c14"), ("for DOS/Win", None)]]},
    {"id": "BETA.TXT", "name": "BETA.TXT", "date": "08-Mar-2004", "mark": [SQUARE, "c10"],
     "size": "512", "lines": [[("Readme ", None), ("\u041f\u0440\u0438\u0432\u0435\u0442", "c14")]]},
    {"id": "GAMMA.ZIP", "name": "GAMMA.ZIP", "date": "08-Mar-2004", "mark": None,
     "size": "4.8k", "lines": None},
]
WRITTEN = 1079346600  # 2004-03-15 10:30:00 UTC


def Hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def main(argv):
    view, golden, work = argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for extension in ("nmf", "str", "dsk"):
        shutil.copyfile(os.path.join(golden, "AREA." + extension),
                        os.path.join(work, "AREA." + extension))
    os.utime(os.path.join(work, "AREA.nmf"), (WRITTEN, WRITTEN))
    environment = dict(os.environ, TZ="UTC")
    status, output = pages.Run([view, "--html", os.path.join(work, "AREA")], env=environment)
    assert status == 0, "tabulon-view --html ended with status %d" % status
    page = pages.Page(output.decode("utf-8"))
    failures = []

    def Expect(what, actual, expected):
        if actual != expected:
            failures.append("%s: %r, expected %r" % (what, actual, expected))

    Expect("title", page.title, "AREA")
    Expect("heading", page.heading, "AREA")
    Expect("header line", page.about, "3 files, 2.3M in all, written 15-Mar-2004 10:30")
    Expect("time written", page.written, "2004-03-15T10:30")
    Expect("column heads", page.heads, ["Name", "Date", "Size", "Description"])
    Expect("filter box hidden until the script shows it", page.tools_hidden, True)
    Expect("entries", len(page.entries), len(EXPECTED))
    for entry, expected in zip(page.entries, EXPECTED):
        where = "entry %s: " % expected["name"]
        Expect(where + "id", entry.id, expected["id"])
        Expect(where + "link", entry.href, "#" + expected["id"])
        Expect(where + "name", entry.name, expected["name"])
        Expect(where + "date", entry.date, expected["date"])
        Expect(where + "new-file mark", entry.mark, expected["mark"])
        Expect(where + "size", entry.size, expected["size"])
        Expect(where + "description lines", entry.lines, expected["lines"])
    # The own colour of the descriptions is 10, light green; colour 14 is
    # yellow.
    for rule in (".files pre{color:#5f5}", ".c10{color:#5f5}", ".c14{color:#ff5}",
                 ".c11{color:#5ff}", ".c13{color:#f5f}"):
        if rule not in page.style:
            failures.append("style lacks %s" % rule)
    # One script, and a policy that admits exactly the page's style and
    # script, by hashes worked out here by hashlib.
    Expect("scripts", len(page.scripts), 1)
    Expect("policy", page.policy,
           "default-src 'none'; style-src %s; script-src %s; base-uri 'none'; "
           "form-action 'none'" % (Hash(page.style), Hash(page.scripts[0])))
    if failures:
        print("\n".join(failures))
        return 1
    print("the page of the example set holds its %d entries as the set gives them" %
          len(page.entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
