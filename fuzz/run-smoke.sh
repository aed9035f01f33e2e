#!/bin/sh
# Runs every fuzz target for a fixed time on a scratch copy of its seed
# corpus and fails when any of them finds a crash, a leak or a timeout.
#   fuzz/run-smoke.sh BUILD_DIR SECONDS
# BUILD_DIR is a build with -DTABULON_FUZZ=ON (clang); the targets are in
# BUILD_DIR/fuzz. A crashing input is kept in the scratch directory, whose
# path is printed.
set -eu

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build_dir=$1
seconds=$2
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"
corpus_dir="$fuzz_dir/corpus"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tabulon-fuzz.XXXXXX")

status=0
for target in fuzz_control_file fuzz_catalogue fuzz_format_desc_line fuzz_text_match \
    fuzz_pattern_set fuzz_run fuzz_html_page fuzz_audit fuzz_board_file \
    fuzz_mend fuzz_archive; do
  binary="$build_dir/fuzz/$target"
  if [ ! -x "$binary" ]; then
    echo "$target: not built ($binary)" >&2
    status=1
    continue
  fi
  case $target in
    fuzz_text_match | fuzz_pattern_set) max_len=4096 ;;
    *) max_len=65536 ;;
  esac
  dict=""
  [ -f "$fuzz_dir/$target.dict" ] && dict="-dict=$fuzz_dir/$target.dict"
  work="$scratch/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "$corpus_dir/$target"/* "$work/corpus/"
  echo "== $target: $seconds s"
  if "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 $dict -artifact_prefix="$work/artifacts/" "$work/corpus" \
      >"$work/log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$work/log" || true
  else
    echo "$target: FAILED, log and input in $work" >&2
    tail -n 60 "$work/log" >&2
    status=1
  fi
done

if [ "$status" -eq 0 ]; then
  rm -rf "$scratch"
  echo "fuzz smoke run passed"
fi
exit "$status"
