#!/bin/sh
# Benchmark of tabulon on generated areas of up to 8192 files.
#   bench/run.sh [TABULON_BINARY]
# Without a binary it builds the release preset (build/release/bin/tabulon).
# It compiles the two floor programs (the strict one in C) and the measuring
# program, generates the areas (once) and runs every scenario, all in
# BENCH_DIR (default build/bench). BENCH_RUNS sets the least number of
# measured runs of each scenario (default 5; fast ones run up to four times
# as often). BENCH_ONLY, a comma-separated list of scenario names (plain,
# spread-1024, rules-8192, dense, ordered, wildcards, tiny, ...), runs only
# those and checks no target. Needs python3, a C compiler and a C++20
# compiler. Exit status: 0 when every target is met, 1 when one is missed,
# 2 when something failed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
work=${BENCH_DIR:-$top/build/bench}
runs=${BENCH_RUNS:-5}

if [ $# -ge 1 ]; then
  binary=$1
else
  (cd "$top" && cmake --preset release >/dev/null && cmake --build --preset release --target tabulon)
  binary=$top/build/release/bin/tabulon
fi
if [ ! -x "$binary" ]; then
  echo "bench: no tabulon binary at $binary" >&2
  exit 2
fi

mkdir -p "$work"
for program in floor measure; do
  if [ ! -x "$work/$program" ] || [ "$here/$program.cc" -nt "$work/$program" ]; then
    ${CXX:-c++} -O2 -std=c++20 -o "$work/$program" "$here/$program.cc"
  fi
done
if [ ! -x "$work/strict_floor" ] || [ "$here/strict_floor.c" -nt "$work/strict_floor" ]; then
  ${CC:-cc} -O2 -o "$work/strict_floor" "$here/strict_floor.c"
fi

if [ -n "${BENCH_ONLY:-}" ]; then
  set -- --only "$BENCH_ONLY"
else
  set --
fi
exec python3 "$here/bench.py" --binary "$binary" --floor "$work/floor" \
  --strict-floor "$work/strict_floor" --measure "$work/measure" --work "$work" --runs "$runs" "$@"
