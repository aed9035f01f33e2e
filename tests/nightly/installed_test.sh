#!/bin/sh
# The installed layout end to end: `cmake --install` of this build to a
# scratch prefix, the sample control file copied beside the installed
# tabulon, then the installed nightly script, with the default of its --bin,
# on a copy of the sample area and on an area without a FILES.BBS. The clock
# is fixed and the sample's files get fixed times.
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
  printf "$@" >"$work/expected"
  cmp "$work/expected" "$file" || fail "$file differs from the expected bytes"
}

rm -rf "$work"
mkdir -p "$work"
prefix="$work/pre fix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
examples=$prefix/share/doc/tabulon/examples
script=$examples/nightly.sh
[ -x "$script" ] || fail "$script is not installed executable"
grep -Fqx "installed_bin='$prefix/bin'" "$script" ||
  fail "the installed script does not name $prefix/bin"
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
  "$script" --log "$work/log" "$areas" >"$work/console" || status=$?
[ "$status" -eq 1 ] || fail "the script ended with status $status, not 1"

nobbs_line='nobbs: tabulon 2, not published, the earlier set is kept: run again once mended (nobbs.log); audit 2, 0 findings, an input cannot be read (nobbs.audit)\n'
same_bytes "$work/console" "$nobbs_line"'1 of 2 areas not published; the logs and summary.txt are in %s\n' \
  "$work/log"
same_bytes "$work/log/summary.txt" \
  'area: tabulon 0, published SAMPLE; audit 1, 1 finding (area.audit)\n'"$nobbs_line"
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
echo "the installed nightly script published the sample and reported the other area"
