#!/usr/bin/env python3
"""Times a whole board's night: tabulon-board with its audit and web pages,
side by side with an earlier nightly script on the same board.

    board_bench.py BIN_DIR WORK_DIR [--script NIGHTLY_SH] [--areas N] [--files N]

BIN_DIR holds tabulon, tabulon-audit, tabulon-view and tabulon-board (a
release build's bin/). The board is N areas (default 500) of N files each
(default 400): one area made by make_area.py, its files hard-linked into a
directory per area, a PathNamesList per area. With --script, the earlier
script (the nightly.sh of tabulon 2.6 and before) runs the same board
first with the same programs, and the sets it writes must be the ones the
board writes. Prints each night's wall time and peak memory (of its
largest process); the board's is one process.
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def make_board(work, areas, files):
    template = os.path.join(work, "template")
    subprocess.run([sys.executable, os.path.join(HERE, "make_area.py"), "plain", str(files),
                    template], check=True, stdout=subprocess.DEVNULL)
    board = os.path.join(work, "board")
    shutil.rmtree(board, ignore_errors=True)
    lists = os.path.join(board, "lists")
    os.makedirs(lists)
    os.makedirs(os.path.join(board, "sets"))
    names = sorted(os.listdir(os.path.join(template, "0")))
    for n in range(areas):
        area = "A%03d" % n
        directory = os.path.join(board, "areas", area)
        os.makedirs(os.path.join(directory, "0"))
        for name in names:
            os.link(os.path.join(template, "0", name), os.path.join(directory, "0", name))
        shutil.copyfile(os.path.join(template, "FILES.BBS"), os.path.join(directory, "FILES.BBS"))
        with open(os.path.join(lists, area + ".lst"), "wb") as out:
            out.write(("../areas/%s/0 ../sets/%s ../areas/%s/FILES.BBS\r\n"
                       % (area, area, area)).encode())
    return board


def run_night(args, cwd):
    """Runs args; returns (seconds, peak resident KiB of its largest process, status)."""
    start = time.monotonic()
    process = subprocess.Popen(args, cwd=cwd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    return seconds, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def sets_digest(board):
    digest = hashlib.sha256()
    sets = os.path.join(board, "sets")
    for name in sorted(os.listdir(sets)):
        if name.endswith((".nmf", ".str", ".dsk")):
            with open(os.path.join(sets, name), "rb") as handle:
                digest.update(name.encode() + b"\0" + handle.read())
    return digest.hexdigest()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("work_dir")
    parser.add_argument("--script")
    parser.add_argument("--areas", type=int, default=500)
    parser.add_argument("--files", type=int, default=400)
    options = parser.parse_args()
    bin_dir = os.path.abspath(options.bin_dir)
    work = os.path.abspath(options.work_dir)
    os.makedirs(work, exist_ok=True)
    board = make_board(work, options.areas, options.files)
    lists = os.path.join(board, "lists")
    print("board: %d areas of %d files, %d cores" % (options.areas, options.files,
                                                      os.cpu_count()))
    results = []
    if options.script:
        seconds, peak, status = run_night(
            ["sh", options.script, "--bin", bin_dir, "--log", os.path.join(board, "log-script"),
             "--html", os.path.join(board, "www-script"), lists], board)
        results.append(("nightly.sh", seconds, peak, status))
        script_sets = sets_digest(board)
    seconds, peak, status = run_night(
        [os.path.join(bin_dir, "tabulon-board"), "--log", os.path.join(board, "log-board"),
         "--html", os.path.join(board, "www-board"), lists], board)
    results.append(("tabulon-board", seconds, peak, status))
    for name, seconds, peak, status in results:
        print("%-14s %8.2f s  peak %7.1f MiB  status %d" % (name, seconds, peak / 1024, status))
    if options.script:
        same = sets_digest(board) == script_sets
        print("the sets of both nights are %s" % ("the same" if same else "NOT the same"))
        if not same:
            return 1
        print("tabulon-board takes %.1f %% of the script's time" %
              (100 * results[1][1] / results[0][1]))
    return 0 if all(status == 0 for _, _, _, status in results) else 1


if __name__ == "__main__":
    sys.exit(main())
