#!/bin/sh
# The long fuzzing campaign: every fuzz target for a set time, each on a
# corpus of its own that is kept from one campaign to the next, so that each
# campaign starts where the last one stopped.
#
#   fuzz/campaign.sh [--jobs N] BUILD_DIR SECONDS_PER_TARGET [CORPUS_DIR]
#
# BUILD_DIR is a build with -DTABULON_FUZZ=ON (clang); the targets are in
# BUILD_DIR/fuzz. CORPUS_DIR (default ${XDG_CACHE_HOME:-$HOME/.cache}/
# tabulon-fuzz) holds a folder per target with its corpus, seeded from
# fuzz/corpus on the first campaign; the fuzzer adds the inputs that reach
# new code there, and the corpus is then minimised (libFuzzer's -merge).
# Inputs that crash, leak, or run out of time or memory go to
# CORPUS_DIR/findings/TARGET/. --jobs N runs N targets at a time (default 1).
#
# Prints a line per target (executions, executions per second, coverage,
# corpus size, findings), the executions in all, and a copy of the table in
# CORPUS_DIR/campaign-DATE.txt; ends with status 1 when a target found
# anything, 0 otherwise.
set -eu

usage() {
  echo "usage: $0 [--jobs N] BUILD_DIR SECONDS_PER_TARGET [CORPUS_DIR]" >&2
  exit 2
}

jobs=1
if [ "${1:-}" = "--jobs" ]; then
  [ $# -ge 2 ] || usage
  jobs=$2
  shift 2
fi
[ $# -eq 2 ] || [ $# -eq 3 ] || usage
case $jobs in '' | *[!0-9]* | 0) usage ;; esac
case $2 in '' | *[!0-9]*) usage ;; esac
build_dir=$1
seconds=$2
corpus_root=${3:-${XDG_CACHE_HOME:-$HOME/.cache}/tabulon-fuzz}
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"
seeds="$fuzz_dir/corpus"
targets="fuzz_control_file fuzz_catalogue fuzz_format_desc_line fuzz_text_match
  fuzz_pattern_set fuzz_run fuzz_html_page fuzz_audit fuzz_board_file fuzz_mend fuzz_archive"

mkdir -p "$corpus_root/findings" "$corpus_root/logs"
corpus_root="$(cd "$corpus_root" && pwd)"
stamp=$(date -u +%Y%m%d-%H%M%S)

# Runs one target: its fuzzing, then the minimising of its corpus. Leaves
# its figures in logs/TARGET.result: executions, executions per second,
# coverage, corpus size, findings, and "ok" or "FOUND".
run_target() {
  target=$1
  binary="$build_dir/fuzz/$target"
  corpus="$corpus_root/$target"
  findings="$corpus_root/findings/$target"
  log="$corpus_root/logs/$target.log"
  result="$corpus_root/logs/$target.result"
  if [ ! -x "$binary" ]; then
    echo "0 0 - - - missing" >"$result"
    return
  fi
  mkdir -p "$corpus" "$findings"
  # The seeds go in once; what the fuzzer finds stays from then on.
  if [ -z "$(ls -A "$corpus")" ]; then cp "$seeds/$target"/* "$corpus/"; fi
  case $target in
    fuzz_text_match | fuzz_pattern_set) max_len=4096 ;;
    *) max_len=65536 ;;
  esac
  set --
  [ -f "$fuzz_dir/$target.dict" ] && set -- "-dict=$fuzz_dir/$target.dict"
  found_before=$(find "$findings" -type f | wc -l)
  status=ok
  if ! "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 "$@" -artifact_prefix="$findings/" \
      "$corpus" "$seeds/$target" >"$log" 2>&1; then
    status=FOUND
  fi
  # Minimised: the fewest inputs that reach all the code the corpus reaches.
  minimised="$corpus_root/$target.minimised"
  rm -rf "$minimised"
  mkdir -p "$minimised"
  if "$binary" -merge=1 -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      "$minimised" "$corpus" >"$log.merge" 2>&1; then
    rm -rf "$corpus"
    mv "$minimised" "$corpus"
  else
    rm -rf "$minimised"
  fi
  found=$(( $(find "$findings" -type f | wc -l) - found_before ))
  [ "$found" -gt 0 ] && status=FOUND
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  echo "${executions:-0} ${per_second:-0} ${coverage:--} $(find "$corpus" -type f | wc -l) $found $status" \
    >"$result"
}

running=0
for target in $targets; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

table="$corpus_root/campaign-$stamp.txt"
{
  echo "campaign of $stamp: $seconds s per target, corpus in $corpus_root"
  printf '%-22s %14s %10s %8s %8s %8s %s\n' target executions exec/s coverage corpus \
    findings result
  total=0
  failed=0
  for target in $targets; do
    read -r executions per_second coverage size found status \
      <"$corpus_root/logs/$target.result"
    printf '%-22s %14s %10s %8s %8s %8s %s\n' "$target" "$executions" "$per_second" \
      "$coverage" "$size" "$found" "$status"
    total=$((total + executions))
    [ "$status" = ok ] || failed=1
  done
  echo "executions in all: $total"
  [ "$failed" -eq 0 ] || echo "findings in $corpus_root/findings, logs in $corpus_root/logs"
  echo "$failed" >"$corpus_root/logs/failed"
} | tee "$table"
[ "$(cat "$corpus_root/logs/failed")" -eq 0 ]
