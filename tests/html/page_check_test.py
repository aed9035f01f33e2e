#!/usr/bin/env python3
"""The pages of the sample area and of the benchmark areas that
page_areas.py wrote are valid HTML5 as Debian's tidy sees them (tidy -q -e
reports nothing), and the page of the plain benchmark area (8192 files) is
under 3 MiB.

    page_check_test.py WORK_DIR
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pages  # noqa: E402

PAGES = ("sample/SAMPLE.html", "plain/PLAIN.html", "rules/RULES.html")
PLAIN_LIMIT = 3 * 1024 * 1024


def main(argv):
    work = argv[1]
    failures = []
    size = os.path.getsize(os.path.join(work, "plain/PLAIN.html"))
    if size >= PLAIN_LIMIT:
        failures.append("plain/PLAIN.html is %d bytes, not under %d" % (size, PLAIN_LIMIT))
    tidy = shutil.which("tidy")
    if tidy is None:
        if failures:
            print("\n".join(failures))
            return 1
        pages.Skip("tidy is not installed (Debian package tidy)")
    for page in PAGES:
        # tidy tells its findings on standard error; status 1 means warnings,
        # 2 errors.
        result = subprocess.run([tidy, "-q", "-e", os.path.join(work, page)],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, timeout=300)
        report = result.stdout.decode("utf-8", "replace")
        if result.returncode != 0 or report:
            failures.append("tidy -q -e %s: status %d\n%s" % (page, result.returncode, report))
        else:
            print("%s: tidy reports no error or warning" % page)
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
