#!/usr/bin/env python3
"""Runs the tabulon benchmark and prints its table and targets.

    bench.py --binary TABULON --floor FLOOR --strict-floor STRICT_FLOOR
             --measure MEASURE --work DIRECTORY [--runs N] [--only SCENARIO,...]

Generates the areas with make_area.py into DIRECTORY/areas (once; again
only when make_area.py changes), then runs every scenario, tabulon, the
floor program and the strict floor program in turn, each started by the
MEASURE program: one run to warm the caches and check the result, then N
measured runs or more (fast scenarios up to 4N). Prints for each scenario
the median wall time, the mean user time and the peak memory of those
runs, beside both floors, and the targets, which are set against the strict
floor. User time is a mean, not a median: where the kernel counts it by
clock ticks (4 ms at 250 Hz), a short run's user time is 0 or a whole tick
or two, and only the mean over many runs tells its share.
Exit status: 0 when every target is met, 1 when one is missed, 2 when a run
fails.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (1024, 2048, 4096, 8192)
FULL = 8192
WILDCARD_FILES = 100000
TINY_FILES = 2

# Targets: each scenario's wall time over its strict floor's, at most these.
FLOOR_LIMITS = (("plain", 1.3), ("spread", 1.3), ("rules", 2.2), ("dense", 2.2),
                ("wildcards", 1.5), ("tiny", 1.5))
ORDERED_LIMIT = 1.5
SCALING_LIMIT = 2.05
# User time of the plain scenario, per 8192 files.
PLAIN_USER_LIMIT_MS = 5.0
MEMORY_LIMITS_MIB = (("rules-%d" % FULL, 12.0), ("wildcards", 12.0))
TARGET_SECONDS = 2.0
# The scenarios whose floor does not leave out the excluded files.
EXCLUDING = ("rules", "dense")


def Fail(message):
    print("bench: " + message, file=sys.stderr)
    sys.exit(2)


def AreaStamp():
    with open(os.path.join(HERE, "make_area.py"), "rb") as handle:
        return "%08x" % zlib.crc32(handle.read())


def Generate(areas):
    """Generates every area of {(kind, size): root} that is missing or stale."""
    stamp = AreaStamp()
    for (kind, size), root in sorted(areas.items()):
        stamp_path = os.path.join(root, "stamp")
        try:
            with open(stamp_path) as handle:
                if handle.read() == stamp:
                    continue
        except OSError:
            pass
        print("generating %s area of %d files in %s.." % (kind, size, root), flush=True)
        subprocess.run([sys.executable, os.path.join(HERE, "make_area.py"), kind, str(size),
                        root], check=True)
        with open(stamp_path, "w") as handle:
            handle.write(stamp)
    return areas


def MakeAreas(work):
    """Generates every benchmark area that is missing or stale; returns their
    paths."""
    areas = {("plain", FULL): os.path.join(work, "areas", "plain-%d" % FULL),
             ("plain", TINY_FILES): os.path.join(work, "areas", "plain-%d" % TINY_FILES),
             ("wildcards", WILDCARD_FILES): os.path.join(work, "areas",
                                                         "wildcards-%d" % WILDCARD_FILES)}
    for size in SIZES:
        areas[("spread", size)] = os.path.join(work, "areas", "spread-%d" % size)
    return Generate(areas)


def MakeMixedAreas(work, sizes):
    """The mixed areas of the given sizes (make_area.py mixed): {size: root}."""
    areas = Generate({("mixed", size): os.path.join(work, "areas", "mixed-%d" % size)
                      for size in sizes})
    return {size: root for (_, size), root in areas.items()}


class Scenario:
    def __init__(self, name, kind, size, root, listing, control, answers=None):
        self.name = name
        self.kind = kind  # plain, spread, rules, dense, ordered or wildcards
        self.size = size
        self.root = root  # the area; runs start there
        self.listing = listing  # the PathNamesList, relative to root
        self.control = control  # the control file in root
        self.answers = answers  # what each entry line finds, for the floor
        self.times = []
        self.cpu = []
        self.user = []
        self.memory = []
        self.floor_times = []
        self.floor_memory = []
        self.strict_times = []
        self.strict_user = []
        self.strict_memory = []
        self.output_bytes = None
        self.found = None
        self.runs = 0


def Scenarios(areas):
    plain = areas[("plain", FULL)]
    result = [Scenario("plain", "plain", FULL, plain, "plain.lst", "plain.ctl")]
    for kind in ("spread", "rules"):
        for size in SIZES:
            result.append(Scenario("%s-%d" % (kind, size), kind, size, areas[("spread", size)],
                                   kind + ".lst", kind + ".ctl"))
    result.append(Scenario("dense", "dense", FULL, areas[("spread", FULL)], "dense.lst",
                           "dense.ctl"))
    result.append(Scenario("ordered", "ordered", FULL, plain, "ordered.lst", "ordered.ctl"))
    result.append(Scenario("wildcards", "wildcards", WILDCARD_FILES,
                           areas[("wildcards", WILDCARD_FILES)], "wildcards.lst",
                           "wildcards.ctl", "ANSWERS"))
    # A board of many small areas: what start-up costs.
    result.append(Scenario("tiny", "plain", TINY_FILES, areas[("plain", TINY_FILES)],
                           "plain.lst", "plain.ctl"))
    return result


def Expected(scenario):
    with open(os.path.join(scenario.root, "manifest.json")) as handle:
        manifest = json.load(handle)
    return manifest["ordered" if scenario.kind == "ordered" else scenario.kind]["found"]


def Install(binary, directory):
    """Puts the binary into directory as "tabulon" (a hard link where the
    file system allows it: the control file is found beside the path that
    was run, so a symbolic link would not do)."""
    target = os.path.join(directory, "tabulon")
    if os.path.exists(target):
        os.remove(target)
    try:
        os.link(binary, target)
    except OSError:
        shutil.copy2(binary, target)
    return target


def RunOnce(measure, argv, cwd, console):
    """Runs argv in cwd under the measuring program; returns (exit status,
    wall seconds, cpu seconds, peak resident KiB, user seconds)."""
    result = subprocess.run([measure, console] + argv, cwd=cwd, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, check=True)
    status, wall, cpu, peak, user = (int(field) for field in result.stdout.split())
    return status, wall / 1e9, cpu / 1e9, peak, user / 1e9


def OutputSizes(scenario, base):
    return [os.path.getsize(os.path.join(scenario.root, base + "." + extension))
            for extension in ("nmf", "str", "dsk")]


def FloorCount(measure, argv, scenario, console, what):
    """Runs a floor program once; returns the count it printed first."""
    status, _, _, _, _ = RunOnce(measure, argv, scenario.root, console)
    if status != 0:
        Fail("%s: the %s program ended with status %d" % (scenario.name, what, status))
    with open(console, "rb") as handle:
        return int(handle.read().split()[0])


def Measure(scenario, binary, floor, strict_floor, measure, work, runs):
    run_dir = os.path.join(work, "run", scenario.name)
    os.makedirs(run_dir, exist_ok=True)
    tabulon = Install(binary, run_dir)
    shutil.copyfile(os.path.join(scenario.root, scenario.control),
                    os.path.join(run_dir, "tabulon.ctl"))
    with open(os.path.join(scenario.root, scenario.listing), "rb") as handle:
        base = handle.read().split()[1].decode("ascii")
    console = os.path.join(run_dir, "console.txt")
    tabulon_argv = [tabulon, "@" + scenario.listing]

    # The first run warms the caches and shows whether the result is right.
    status, warm, _, _, _ = RunOnce(measure, tabulon_argv, scenario.root, console)
    with open(console, "rb") as handle:
        printed = handle.read()
    expected = Expected(scenario)
    if status != 0 or b"done." not in printed:
        Fail("%s: tabulon ended with status %d; see %s" % (scenario.name, status, console))
    if (b"\xc0 %d file(s) found" % expected) not in printed:
        Fail("%s: tabulon did not report %d file(s) found; see %s" %
             (scenario.name, expected, console))
    scenario.found = expected
    scenario.output_bytes = OutputSizes(scenario, base)
    floor_argv = [floor, "@" + scenario.listing] + [str(n) for n in scenario.output_bytes]
    if scenario.answers is not None:
        floor_argv.append(scenario.answers)
    floor_console = os.path.join(run_dir, "floor.txt")
    floor_found = FloorCount(measure, floor_argv, scenario, floor_console, "floor")
    if floor_found != expected and scenario.kind not in EXCLUDING:
        Fail("%s: the floor program found %d files, not %d" %
             (scenario.name, floor_found, expected))
    strict_argv = [strict_floor, "@" + scenario.listing] + \
        [str(n) for n in scenario.output_bytes] + [str(expected)]
    strict_console = os.path.join(run_dir, "strict.txt")
    strict_examined = FloorCount(measure, strict_argv, scenario, strict_console, "strict floor")
    if strict_examined != expected:
        Fail("%s: the strict floor program examined %d entries, not %d" %
             (scenario.name, strict_examined, expected))

    # A fast scenario is run more often, up to four times as often, so that
    # its runs of tabulon add up to about TARGET_SECONDS: short runs are the
    # ones that the machine's noise moves most.
    scenario.runs = max(runs, min(4 * runs, int(TARGET_SECONDS / max(warm, 1e-3))))
    for _ in range(scenario.runs):
        status, wall, cpu, peak, user = RunOnce(measure, tabulon_argv, scenario.root, console)
        if status != 0:
            Fail("%s: tabulon ended with status %d" % (scenario.name, status))
        scenario.times.append(wall)
        scenario.cpu.append(cpu)
        scenario.user.append(user)
        scenario.memory.append(peak)
        status, wall, _, peak, _ = RunOnce(measure, floor_argv, scenario.root, floor_console)
        if status != 0:
            Fail("%s: the floor program ended with status %d" % (scenario.name, status))
        scenario.floor_times.append(wall)
        scenario.floor_memory.append(peak)
        status, wall, _, peak, user = RunOnce(measure, strict_argv, scenario.root,
                                              strict_console)
        if status != 0:
            Fail("%s: the strict floor program ended with status %d" % (scenario.name, status))
        scenario.strict_times.append(wall)
        scenario.strict_user.append(user)
        scenario.strict_memory.append(peak)
    # The floors write files of the same sizes under the same names, so run
    # tabulon last to leave its own output in the area.
    RunOnce(measure, tabulon_argv, scenario.root, console)


def Ms(seconds):
    return "%9.2f" % (seconds * 1000.0)


def MiB(kib):
    return "%7.1f" % (kib / 1024.0)


def Median(values):
    return statistics.median(values)


def Mean(values):
    return statistics.mean(values)


def Verdict(value, limit):
    return "PASS" if value <= limit else "FAIL"


def Report(scenarios):
    by_name = {s.name: s for s in scenarios}
    print()
    print("medians of the runs (user: means); wall, cpu (user + system) and user in ms, peak"
          " resident memory in MiB;")
    print("floor: the floor program on the same area; strict: the strict floor program;")
    print("/floor and /strict: wall over their walls")
    print()
    print("%-12s %5s %6s %10s %9s %9s %8s %7s %9s %9s %8s %7s %7s" %
          ("scenario", "runs", "files", "out bytes", "wall", "cpu", "user", "peak", "floor",
           "strict", "s.user", "/floor", "/strict"))
    for s in scenarios:
        print("%-12s %5d %6d %10d %s %s %8.2f %s %s %s %8.2f %6.2fx %6.2fx" %
              (s.name, s.runs, s.found, sum(s.output_bytes), Ms(Median(s.times)),
               Ms(Median(s.cpu)), Mean(s.user) * 1000.0, MiB(max(s.memory)),
               Ms(Median(s.floor_times)), Ms(Median(s.strict_times)),
               Mean(s.strict_user) * 1000.0, Median(s.times) / Median(s.floor_times),
               Median(s.times) / Median(s.strict_times)))

    print()
    print("scaling (wall ms, ratio to the size before)")
    for kind in ("spread", "rules"):
        cells = []
        previous = None
        for size in SIZES:
            now = Median(by_name["%s-%d" % (kind, size)].times)
            cells.append("%5d: %8.2f%s" % (size, now * 1000.0,
                                          "" if previous is None else " (%.2fx)" %
                                          (now / previous)))
            previous = now
        print("  %-7s %s" % (kind, "   ".join(cells)))

    print()
    print("targets")
    results = []

    def Target(label, value, limit, unit):
        verdict = Verdict(value, limit)
        results.append(verdict)
        print("  %-4s %-44s %8.2f%s (at most %.2f%s)" % (verdict, label, value, unit, limit,
                                                        unit))

    for kind, limit in FLOOR_LIMITS:
        s = by_name[kind if kind in by_name else "%s-%d" % (kind, FULL)]
        Target("%s: wall / its strict floor" % kind,
               Median(s.times) / Median(s.strict_times), limit, "x")
    Target("ordered: wall / plain wall",
           Median(by_name["ordered"].times) / Median(by_name["plain"].times), ORDERED_LIMIT, "x")
    plain = by_name["plain"]
    Target("plain: user time per %d files" % FULL,
           Mean(plain.user) * 1000.0 * FULL / plain.found, PLAIN_USER_LIMIT_MS, " ms")
    for kind in ("spread", "rules"):
        for smaller, larger in zip(SIZES, SIZES[1:]):
            Target("scaling %s: %d -> %d files" % (kind, smaller, larger),
                   Median(by_name["%s-%d" % (kind, larger)].times) /
                   Median(by_name["%s-%d" % (kind, smaller)].times), SCALING_LIMIT, "x")
    for name, limit in MEMORY_LIMITS_MIB:
        Target("%s: peak memory" % name, max(by_name[name].memory) / 1024.0, limit, " MiB")
    failed = results.count("FAIL")
    print()
    print("%d of %d targets met" % (len(results) - failed, len(results)))
    return failed == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--strict-floor", required=True)
    parser.add_argument("--measure", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", help="comma-separated scenario names (no targets)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    floor = os.path.abspath(args.floor)
    strict_floor = os.path.abspath(args.strict_floor)
    measure = os.path.abspath(args.measure)
    work = os.path.abspath(args.work)
    if any(c.isspace() for c in work):
        Fail("the work directory must not hold white space: %s" % work)
    for program in (binary, floor, strict_floor, measure):
        if not os.access(program, os.X_OK):
            Fail("not an executable: %s" % program)
    areas = MakeAreas(work)
    scenarios = Scenarios(areas)
    if args.only:
        wanted = args.only.split(",")
        scenarios = [s for s in scenarios if s.name in wanted]
    for scenario in scenarios:
        print("running %s.." % scenario.name, flush=True)
        Measure(scenario, binary, floor, strict_floor, measure, work, args.runs)
    if args.only:
        for s in scenarios:
            print("%-12s wall %s ms  cpu %s ms  user %s ms  peak %s MiB  floor %s ms  %.2fx  "
                  "strict %s ms  %.2fx" %
                  (s.name, Ms(Median(s.times)), Ms(Median(s.cpu)), Ms(Mean(s.user)),
                   MiB(max(s.memory)), Ms(Median(s.floor_times)),
                   Median(s.times) / Median(s.floor_times), Ms(Median(s.strict_times)),
                   Median(s.times) / Median(s.strict_times)))
        return 0
    return 0 if Report(scenarios) else 1


if __name__ == "__main__":
    sys.exit(main())
