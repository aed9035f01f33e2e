#!/bin/sh
# Peak memory of tabulon on inputs of 2 GiB: a FILES.BBS, a control file and
# a PathNamesList that are sparse files of zero bytes, each with the other
# inputs small.
#   bench/large_inputs.sh [TABULON_BINARY]
# Without a binary it builds the release preset. Prints one line per input:
# the exit status, the wall time in ms and the peak resident memory in MiB.
# Uses the measuring program of bench/run.sh and needs about no disk space.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
work=${BENCH_DIR:-$top/build/bench}/large
if [ $# -ge 1 ]; then
  binary=$1
else
  (cd "$top" && cmake --preset release >/dev/null && cmake --build --preset release --target tabulon)
  binary=$top/build/release/bin/tabulon
fi
mkdir -p "$work"
measure=$work/measure
${CXX:-c++} -O2 -std=c++20 -o "$measure" "$here/measure.cc"

printf '%-14s %6s %10s %10s\n' input status "wall ms" "peak MiB"
for input in FILES.BBS control PathNamesList; do
  area=$work/$input
  rm -rf "$area"
  mkdir -p "$area/bin" "$area/files"
  cp "$binary" "$area/bin/tabulon"
  printf 'A.ZIP        one file\n' > "$area/files/FILES.BBS"
  printf 'a' > "$area/files/A.ZIP"
  printf 'files\nAREA\n' > "$area/area.lst"
  : > "$area/bin/tabulon.ctl"
  case $input in
    FILES.BBS) truncate -s 2G "$area/files/FILES.BBS" ;;
    control) truncate -s 2G "$area/bin/tabulon.ctl" ;;
    PathNamesList) truncate -s 2G "$area/area.lst" ;;
  esac
  result=$(cd "$area" && "$measure" console.txt bin/tabulon @area.lst)
  set -- $result
  awk -v input="$input" -v status="$1" -v wall="$2" -v peak="$4" \
    'BEGIN { printf "%-14s %6d %10.1f %10.1f\n", input, status, wall / 1e6, peak / 1024 }'
  rm -rf "$area"
done
