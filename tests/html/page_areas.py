#!/usr/bin/env python3
"""Writes the sets and web pages that the page tests open: the sample area
of examples/ and the plain and rules areas of the benchmark (8192 files
each, the rules area with 16 coloured description lines per file).

    page_areas.py TABULON TABULON_VIEW SOURCE_DIR WORK_DIR

Leaves WORK_DIR/sample/SAMPLE.*, WORK_DIR/plain/PLAIN.* and
WORK_DIR/rules/RULES.* with a page NAME.html beside each set. The benchmark
areas are generated once (again when bench/make_area.py changes); tabulon
and tabulon-view run every time.
"""

import os
import shutil
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pages  # noqa: E402


def Stamp(path):
    with open(path, "rb") as handle:
        return "%08x" % zlib.crc32(handle.read())


def Generate(make_area, kind, root):
    stamp_path = os.path.join(root, "stamp")
    stamp = Stamp(make_area)
    try:
        with open(stamp_path) as handle:
            if handle.read() == stamp:
                return
    except OSError:
        pass
    status, _ = pages.Run([sys.executable, make_area, kind, "8192", root], timeout=600)
    assert status == 0, "make_area.py %s ended with status %d" % (kind, status)
    with open(stamp_path, "w") as handle:
        handle.write(stamp)


def Publish(tabulon, view, root, listing, control, base):
    """Runs tabulon in root with the control file, then writes the page."""
    shutil.copyfile(tabulon, os.path.join(root, "tabulon"))
    shutil.copymode(tabulon, os.path.join(root, "tabulon"))
    shutil.copyfile(control, os.path.join(root, "tabulon.ctl"))
    status, console = pages.Run([os.path.join(root, "tabulon"), "@" + listing], cwd=root,
                                timeout=600)
    assert status == 0, "tabulon @%s in %s ended with status %d:\n%s" % (
        listing, root, status, console.decode("cp866"))
    page = os.path.join(root, base + ".html")
    status, console = pages.Run([view, "--html", os.path.join(root, base), "-o", page])
    assert status == 0, "tabulon-view --html %s ended with status %d:\n%s" % (
        base, status, console.decode("utf-8", "replace"))
    print("%s: %d bytes" % (page, os.path.getsize(page)))


def main(argv):
    tabulon, view, source, work = argv[1:5]
    os.makedirs(work, exist_ok=True)
    sample = os.path.join(work, "sample")
    shutil.rmtree(sample, ignore_errors=True)
    shutil.copytree(os.path.join(source, "examples", "sample"), sample)
    Publish(tabulon, view, sample, "area.lst", os.path.join(source, "examples", "tabulon.ctl"),
            "SAMPLE")
    make_area = os.path.join(source, "bench", "make_area.py")
    for kind, directory, listing, control, base in (
            ("plain", "plain", "plain.lst", "plain.ctl", "PLAIN"),
            ("spread", "rules", "rules.lst", "rules.ctl", "RULES")):
        root = os.path.join(work, directory)
        Generate(make_area, kind, root)
        Publish(tabulon, view, root, listing, os.path.join(root, control), base)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
