#!/usr/bin/env python3
"""Measures tabulon-view's web page of the benchmark areas of 8192 files.

    html_bench.py [--tabulon T] [--view V] [--work DIRECTORY] [--runs N]

Writes the sets and pages of the plain area and of the rules area (16
coloured lines per file) as the page tests do (tests/html/page_areas.py;
default binaries: the release build), then prints for each page its size,
the time tabulon-view takes to write it, and, in headless Chromium, the
medians of N runs (default 5) of: the wall time of a whole command-line
render (--screenshot, browser start included) beside that of an empty page;
the time from navigating to the load event, through the DevTools protocol;
the time from the last key of a filter ("zip") to the page drawn
again; the time to sort the filtered entries by size and see them drawn. Needs python3 and Chromium.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(TOP, "tests", "html"))
import chromium  # noqa: E402
import page_areas  # noqa: E402

AREAS = (("plain", "plain", "plain.lst", "plain.ctl", "PLAIN"),
         ("spread", "rules", "rules.lst", "rules.ctl", "RULES"))


def Median(function, runs):
    return statistics.median(function() for _ in range(runs))


def CommandLineRender(browser, url, shot):
    """Wall seconds of one run of chromium --screenshot on url."""
    start = time.monotonic()
    chromium.Run(browser, ["--window-size=1200,900", "--screenshot=" + shot, url])
    return time.monotonic() - start


def Session(browser, url):
    """Seconds to the load event, to a drawn filter and to a drawn sort."""
    with chromium.Browser(browser, timeout=300) as session:
        page = session.OpenPage(width=1200, height=900)
        load = page.Load(url)
        page.NextFrame()
        page.Type("p.tools input", "zi")
        page.NextFrame()
        start = time.monotonic()
        page.Type("p.tools input", "p")
        page.NextFrame()
        typed = time.monotonic() - start
        shown = page.Evaluate("document.querySelector('p.tools output').value")
        start = time.monotonic()
        page.Click("p.heads span.s button")
        page.NextFrame()
        sorted_ = time.monotonic() - start
    return load, typed, sorted_, shown


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tabulon", default=os.path.join(TOP, "build/release/bin/tabulon"))
    parser.add_argument("--view", default=os.path.join(TOP, "build/release/bin/tabulon-view"))
    parser.add_argument("--work", default=os.path.join(TOP, "build/bench/html"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    for program in (args.tabulon, args.view):
        if not os.access(program, os.X_OK):
            sys.exit("html_bench: no executable %s (cmake --preset release && "
                     "cmake --build --preset release)" % program)
    browser = chromium.Find()
    if browser is None:
        sys.exit("html_bench: no Chromium installed")
    os.makedirs(args.work, exist_ok=True)
    make_area = os.path.join(HERE, "make_area.py")
    shot = os.path.join(args.work, "shot.png")
    empty = os.path.join(args.work, "empty.html")
    with open(empty, "w") as handle:
        handle.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>empty</title>"
                     "</head><body><p>empty</p></body></html>\n")
    baseline = Median(lambda: CommandLineRender(browser, "file://" + empty, shot), args.runs)
    print("command-line render of an empty page: %.0f ms" % (baseline * 1000))
    for kind, directory, listing, control, base in AREAS:
        root = os.path.join(args.work, directory)
        page_areas.Generate(make_area, kind, root)
        page_areas.Publish(args.tabulon, args.view, root, listing, os.path.join(root, control),
                           base)
        page = os.path.join(root, base + ".html")

        def Write():
            start = time.monotonic()
            subprocess.run([args.view, "--html", os.path.join(root, base), "-o", page],
                           check=True)
            return time.monotonic() - start

        written = Median(Write, args.runs)
        url = "file://" + page
        render = Median(lambda: CommandLineRender(browser, url, shot), args.runs)
        results = [Session(browser, url) for _ in range(args.runs)]
        print("%s: %d bytes (%.2f MiB); tabulon-view --html %.0f ms" %
              (base, os.path.getsize(page), os.path.getsize(page) / 1048576, written * 1000))
        print("  command-line render %.0f ms (%.0f ms above the empty page)" %
              (render * 1000, (render - baseline) * 1000))
        print("  DevTools: load event %.0f ms, filter \"zip\" drawn %.0f ms (%s), "
              "sort by size drawn %.0f ms" %
              (statistics.median(r[0] for r in results) * 1000,
               statistics.median(r[1] for r in results) * 1000, results[0][3],
               statistics.median(r[2] for r in results) * 1000))
    return 0


if __name__ == "__main__":
    sys.exit(main())
