#!/usr/bin/env python3
"""Runs two tabulon binaries on the benchmark's areas and on the sample area
and tells whether they print and write the same bytes.

    compare.py BINARY_A BINARY_B [--work DIRECTORY] [--wine PREFIX]

Every scenario of the benchmark (the same areas, PathNamesLists and control
files, generated with make_area.py into DIRECTORY/areas as bench.py does) and
the sample area of examples/ is run once with each binary, each from a copy
in a folder of its own beside its control file. The console output, the exit
status and the three files written must be equal byte for byte. Prints one
line per scenario; exit status 0 when all are equal, 1 when one differs, 2
when something failed. A change that must not alter the output (a new
layout of the code, a faster path) is checked with it against the binary
before the change.

With --wine, a binary whose name ends in ".exe" is a Windows build of
tabulon and runs under wine in the prefix PREFIX (cmake/wine-run.sh), so
that the Windows and the Linux programs are held to the same bytes; the
mixed areas (make_area.py mixed: Cyrillic names stored in UTF-8, listed in
code page 866, wildcards, exclusions, several directories, sizes beyond 4
GiB) are run as well, in time zone Europe/Berlin.
"""

import argparse
import os
import shutil
import subprocess
import sys

import bench

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)


MIXED_SIZES = (60, 400, 2000)
MIXED_ZONE = "Europe/Berlin"


def RunIn(binary, work, name, area, listing, control, wine, zone):
    """Runs binary on the area; returns (status, console, {extension: bytes})."""
    run_dir = os.path.join(work, "compare", name)
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)
    windows = wine is not None and binary.endswith(".exe")
    tabulon = os.path.join(run_dir, "tabulon.exe" if windows else "tabulon")
    shutil.copy2(binary, tabulon)
    if control is not None:
        shutil.copyfile(control, os.path.join(run_dir, "tabulon.ctl"))
    with open(os.path.join(area, listing), "rb") as handle:
        base = handle.read().split()[1].decode("ascii")
    outputs = [os.path.join(area, base + "." + extension) for extension in ("nmf", "str", "dsk")]
    for path in outputs:
        if os.path.exists(path):
            os.remove(path)
    env = {"TZ": zone, "PATH": "/usr/bin:/bin"}
    command = [tabulon, "@" + listing]
    if windows:
        env["HOME"] = os.environ.get("HOME", "/")
        env["TABULON_WINE_TZ"] = zone
        command = ["sh", os.path.join(TOP, "cmake", "wine-run.sh"), wine] + command
    result = subprocess.run(command, cwd=area, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            env=env)
    written = {}
    for path in outputs:
        if os.path.exists(path):
            with open(path, "rb") as handle:
                written[os.path.basename(path)] = handle.read()
    return result.returncode, result.stdout, written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary_a")
    parser.add_argument("binary_b")
    parser.add_argument("--work", default=os.path.join(TOP, "build", "bench"))
    parser.add_argument("--wine", metavar="PREFIX",
                        help="run a binary named *.exe under wine in this prefix")
    args = parser.parse_args()
    work = os.path.abspath(args.work)
    wine = os.path.abspath(args.wine) if args.wine else None
    binaries = [os.path.abspath(args.binary_a), os.path.abspath(args.binary_b)]
    for binary in binaries:
        if not os.access(binary, os.X_OK):
            bench.Fail("not an executable: %s" % binary)

    cases = []
    for scenario in bench.Scenarios(bench.MakeAreas(work)):
        cases.append((scenario.name, scenario.root, scenario.listing,
                      os.path.join(scenario.root, scenario.control), "UTC"))
    sample = os.path.join(work, "compare-sample")
    shutil.rmtree(sample, ignore_errors=True)
    shutil.copytree(os.path.join(TOP, "examples", "sample"), sample)
    cases.append(("sample", sample, "area.lst", os.path.join(TOP, "examples", "tabulon.ctl"),
                  "UTC"))
    if wine is not None:
        for size, root in sorted(bench.MakeMixedAreas(work, MIXED_SIZES).items()):
            cases.append(("mixed-%d" % size, root, "mixed.lst",
                          os.path.join(root, "mixed.ctl"), MIXED_ZONE))

    differ = 0
    for name, area, listing, control, zone in cases:
        a = RunIn(binaries[0], work, name + "-a", area, listing, control, wine, zone)
        b = RunIn(binaries[1], work, name + "-b", area, listing, control, wine, zone)
        if a == b:
            sizes = " ".join("%s %d" % (file, len(data)) for file, data in sorted(a[2].items()))
            print("same      %-12s status %d, console %d bytes, %s" %
                  (name, a[0], len(a[1]), sizes))
            continue
        differ += 1
        what = []
        if a[0] != b[0]:
            what.append("status %d against %d" % (a[0], b[0]))
        if a[1] != b[1]:
            what.append("console")
        for file in sorted(set(a[2]) | set(b[2])):
            if a[2].get(file) != b[2].get(file):
                what.append(file)
        print("DIFFERENT %-12s %s" % (name, ", ".join(what)))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
