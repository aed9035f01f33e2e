#!/bin/sh
# The installed layout end to end: `cmake --install` of this build to a
# scratch prefix, the sample control file copied beside the installed
# tabulon-board, then the installed tabulon-board on a board of the sample
# area and an area without a FILES.BBS; then the systemd units of the
# examples checked with systemd-analyze verify where it is installed. The
# clock is fixed and the sample's files get fixed times.
#   installed_test.sh CMAKE BUILD_DIR SOURCE_DIR FIXED_CLOCK_LIBRARY WORK_DIR
set -eu
cmake=$1 build=$2 source=$3 clock=$4 work=$5

fail() {
  echo "FAILED: $1" >&2
  exit 1
}

# The file $1 holds exactly the bytes that printf makes of the format $2
# and the arguments after it.
same_bytes() {
  file=$1
  shift
  # The format is the caller's on purpose.
  # shellcheck disable=SC2059
  printf "$@" >"$work/expected"
  cmp "$work/expected" "$file" || fail "$file differs from the expected bytes"
}

rm -rf "$work"
mkdir -p "$work"
prefix="$work/pre fix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
examples=$prefix/share/doc/tabulon/examples
for file in bin/tabulon bin/tabulon-view bin/tabulon-audit bin/tabulon-board \
  bin/tabulon-mend share/man/man1/tabulon-board.1 share/man/man1/tabulon-mend.1 \
  share/doc/tabulon/examples/board.ctl \
  share/doc/tabulon/examples/crontab share/doc/tabulon/examples/tabulon-board.service \
  share/doc/tabulon/examples/tabulon-board.timer; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ ! -e "$examples/nightly.sh" ] || fail "the nightly script is still installed"
cp "$examples/tabulon.ctl" "$prefix/bin/tabulon.ctl"

# The lists: the sample area's own, and one whose directory has no FILES.BBS,
# with an earlier set in place.
areas=$work/areas
mkdir -p "$areas/nobbs"
cp -R "$source/examples/sample/." "$areas/"
TZ=UTC0
export TZ
touch -t 200403100915.20 "$areas/files/ARJ241.EXE" "$areas/files/PKZ204G.EXE"
touch -t 200403081005.00 "$areas/files/README.TXT" "$areas/more/NOTES.TXT"
touch -t 200402010000.00 "$areas/more/TETRIS.ZIP"
printf 'game' >"$areas/nobbs/TETRIS.ZIP"
printf 'nobbs\r\nNOBBS\r\n' >"$areas/nobbs.lst"
for ext in nmf str dsk; do printf 'earlier %s\r\n' "$ext" >"$areas/NOBBS.$ext"; done

status=0
env -i PATH=/usr/bin:/bin HOME="$work" TZ=UTC0 LD_PRELOAD="$clock" TABULON_TEST_NOW=1079346600 \
  ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 \
  "$prefix/bin/tabulon-board" --log "$work/log" "$areas" >"$work/console" || status=$?
[ "$status" -eq 1 ] || fail "tabulon-board ended with status $status, not 1"

nobbs_line='nobbs: not published, the earlier set is kept: run again once mended (nobbs.log); audit: the area cannot be read (nobbs.audit)\n'
same_bytes "$work/console" "$nobbs_line"'1 of 2 areas not published; the logs and summary.txt are in %s\n' \
  "$work/log"
same_bytes "$work/log/summary.txt" \
  '2004-03-15 10:30\narea: published SAMPLE, 5 files; audit: 1 finding (area.audit)\n'"$nobbs_line"'2 areas: 1 published, 0 held, 1 failed; 5 files; 1 finding\n'
[ "$(ls "$work/log")" = "$(printf 'area.audit\narea.log\nnobbs.audit\nnobbs.log\nsummary.txt')" ] ||
  fail "the log directory holds $(ls "$work/log")"
tail -n 1 "$work/log/area.log" | grep -qx 'done\.' || fail "area.log does not end with done."
tail -n 1 "$work/log/nobbs.log" | grep -qx "$(printf '\300') not found!" ||
  fail "nobbs.log does not end with the FILES.BBS message"
grep -q '^FILES.BBS:9: warning: "MISSING.ZIP" is in no directory of the area' \
  "$work/log/area.audit" || fail "area.audit does not hold the sample's finding"

# The sample's set published where its list says, whole and consistent; the
# other area's earlier set as it was.
same_bytes "$areas/SAMPLE.nmf" \
  'ARJ241.EXE  \r\nNOTES.TXT   \r\nREADME.TXT  \r\nTETRIS.ZIP  \r\npkz204g.exe \r\n'
env ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/tabulon-view" --check "$areas/SAMPLE" >"$work/check" ||
  fail "tabulon-view --check SAMPLE: $(cat "$work/check")"
for ext in nmf str dsk; do same_bytes "$areas/NOBBS.$ext" "earlier $ext\r\n"; done
echo "the installed tabulon-board published the sample and reported the other area"

# The systemd units, pointed at the installed program and this user.
if ! command -v systemd-analyze >/dev/null 2>&1; then
  echo "systemd-analyze is not installed: the systemd units are not checked"
  exit 0
fi
units=$work/units
mkdir -p "$units"
sed -e "s#/usr/local/bin/tabulon-board#\"$prefix/bin/tabulon-board\"#" -e "s/^User=.*/User=$(id -un)/" \
  "$examples/tabulon-board.service" >"$units/tabulon-board.service"
cp "$examples/tabulon-board.timer" "$units/"
(cd "$units" && MANPATH="$prefix/share/man" systemd-analyze verify \
  ./tabulon-board.service ./tabulon-board.timer) >"$work/verify" 2>&1 ||
  fail "systemd-analyze verify: $(cat "$work/verify")"
[ ! -s "$work/verify" ] || fail "systemd-analyze verify warns: $(cat "$work/verify")"
echo "systemd-analyze verify found nothing to say of the units"
