#!/bin/sh
# examples/nightly.cmd under wine on a small board: one area that runs, one
# whose PathNamesList is unusable (status 1) and one whose FILES.BBS is
# missing (status 2). Only the first is published; the second and third
# keep their published files, and the script says which failed and ends
# with status 1.
#   nightly_cmd_test.sh TABULON_EXE NIGHTLY_CMD EMULATOR...
set -eu
tabulon_exe=$1
nightly_cmd=$2
shift 2
board=$(mktemp -d "${TMPDIR:-/tmp}/tabulon-nightly-XXXXXX")
trap 'rm -rf "$board"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# wine sees the build machine's files under Z:.
windows() { printf 'Z:%s' "$1" | tr / '\\'; }

mkdir -p "$board/BIN" "$board/AREAS" "$board/NEW" "$board/LISTS" "$board/LOG" "$board/files/utils"
cp "$tabulon_exe" "$board/BIN/tabulon.exe"
: > "$board/BIN/tabulon.ctl"
echo data > "$board/files/utils/ARC.ZIP"
printf 'ARC.ZIP      archiver\r\n' > "$board/files/utils/FILES.BBS"
printf '%s\r\n%s\r\n' "$(windows "$board/files/utils")" "$(windows "$board/NEW/UTILS")" \
  > "$board/AREAS/UTILS.lst"
printf 'one-token-only\r\n' > "$board/AREAS/BAD LIST.lst"
printf '%s\r\n%s\r\n' "$(windows "$board/files/none")" "$(windows "$board/NEW/GAMES")" \
  > "$board/AREAS/GAMES.lst"
for ext in nmf str dsk; do echo "old $ext" > "$board/LISTS/GAMES.$ext"; done

status=0
output=$(cd "$board" && BBS=$(windows "$board") "$@" cmd /c "$(windows "$nightly_cmd")") ||
  status=$?
[ "$status" -eq 1 ] || fail "status $status, not 1: $output"
for ext in nmf str dsk; do
  [ -s "$board/LISTS/UTILS.$ext" ] || fail "UTILS.$ext not published"
  [ ! -e "$board/NEW/UTILS.$ext" ] || fail "UTILS.$ext left in NEW"
  [ "$(cat "$board/LISTS/GAMES.$ext")" = "old $ext" ] || fail "GAMES.$ext replaced"
done
[ "$(head -c 12 "$board/LISTS/UTILS.nmf")" = "ARC.ZIP     " ] || fail "UTILS.nmf holds the wrong name"
[ ! -e "$board/LISTS/BAD LIST.nmf" ] || fail "BAD LIST published"
grep -q '^done\.' "$board/LOG/UTILS.log" || fail "no log of UTILS"
grep -q '^Format: tabulon @PathNamesList' "$board/LOG/BAD LIST.log" || fail "no log of BAD LIST"
case $output in
*"BAD LIST: nothing written"*) ;;
*) fail "status 1 not told: $output" ;;
esac
case $output in
*"GAMES: FILES.BBS or an output file unusable, kept the old files"*) ;;
*) fail "status 2 not told: $output" ;;
esac
case $output in
*UTILS*) fail "UTILS reported: $output" ;;
esac
echo "nightly.cmd: published UTILS, kept GAMES, reported BAD LIST and GAMES"
