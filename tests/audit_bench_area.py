#!/usr/bin/env python3
"""The audit against tabulon on the areas of the benchmark's generator.

    audit_bench_area.py TABULON TABULON_AUDIT MAKE_AREA WORK

Generates the spread area of bench/make_area.py with 700 files in WORK (64
directories, listed names that exist nowhere, and in its rules scenario 256
ExcludeFile masks), runs tabulon and tabulon-audit on both scenarios, and
checks that the audit found as many files as tabulon's "file(s) found" line
says, and as many files missing and excluded as the generator's manifest.
Ends with status 0 when they agree, 1 otherwise.
"""

import json
import os
import re
import shutil
import subprocess
import sys

FILES = 700
SUMMARY = re.compile(rb"summary of @\S+: \d+ lines? read from \S+; \d+ files? listed: "
                     rb"(\d+) found, (\d+) missing, (\d+) excluded;")


def Run(command, work):
    env = dict(os.environ, LC_ALL="C", ASAN_OPTIONS="detect_leaks=0")
    result = subprocess.run(command, cwd=work, stdout=subprocess.PIPE, env=env, timeout=100)
    return result.returncode, result.stdout


def main(argv):
    if len(argv) != 5:
        raise SystemExit(__doc__)
    tabulon, audit, make_area, work = argv[1:]
    subprocess.run([sys.executable, make_area, "spread", str(FILES), work], check=True)
    with open(os.path.join(work, "manifest.json")) as handle:
        manifest = json.load(handle)
    faults = []
    for scenario in ("spread", "rules"):
        # tabulon reads the control file beside itself: spread reads spread.ctl.
        shutil.copy(tabulon, os.path.join(work, scenario))
        status, console = Run(["./" + scenario, "@%s.lst" % scenario], work)
        found = re.search(rb"\xc0 (\d+) file\(s\) found\n", console)
        if status != 0 or not found:
            faults.append("%s: tabulon ended with %d:\n%r" % (scenario, status, console))
            continue
        status, report = Run([audit, "--ctl", scenario + ".ctl", "@%s.lst" % scenario], work)
        summary = SUMMARY.search(report)
        if status != 1 or not summary:
            faults.append("%s: tabulon-audit ended with %d:\n%r" % (scenario, status, report[-2000:]))
            continue
        counts = [int(number) for number in summary.groups()]
        expected = manifest[scenario]
        wanted = [int(found.group(1)), expected.get("missing", 0), expected.get("excluded", 0)]
        if int(found.group(1)) != expected["found"]:
            faults.append("%s: tabulon found %s files, the manifest %d" %
                          (scenario, found.group(1).decode(), expected["found"]))
        if counts != wanted:
            faults.append("%s: the audit counts found, missing, excluded %s, expected %s" %
                          (scenario, counts, wanted))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
