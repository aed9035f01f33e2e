#!/bin/sh
# Runs tabulon on the sample area and shows what it wrote.
#   run-demo.sh TABULON_BINARY WORK_DIRECTORY [TABULON_VIEW_BINARY]
# The sample area is copied into WORK_DIRECTORY with the binary and the
# sample control file beside it, so the source tree stays untouched. With
# tabulon-view it also checks the written set and draws its first page as
# the board's file selector shows it.
set -eu
binary=$1
work=$2
view=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
cp -R "$here/sample/." "$work/"
cp "$binary" "$work/tabulon"
cp "$here/tabulon.ctl" "$work/tabulon.ctl"

show() {
  # The files hold code page 866 text; show it as UTF-8 where iconv can.
  if command -v iconv >/dev/null 2>&1; then
    iconv -f CP866 -t UTF-8 "$1" | tr -d '\r'
  else
    tr -d '\r' <"$1"
  fi
}

cd "$work"
echo "\$ tabulon @area.lst    (in $work)"
status=0
./tabulon @area.lst >console.txt || status=$?
show console.txt
echo "exit status: $status"
for extension in nmf str dsk; do
  echo
  echo "---- SAMPLE.$extension ----"
  if [ -f "SAMPLE.$extension" ]; then show "SAMPLE.$extension"; else echo "(not written)"; fi
done
if [ -n "$view" ] && [ "$status" -eq 0 ]; then
  echo
  echo "\$ tabulon-view --check SAMPLE"
  "$view" --check SAMPLE
  echo
  echo "\$ tabulon-view SAMPLE --select 2 --color=always    (page 1 as a caller sees it)"
  "$view" SAMPLE --select 2 --color=always
fi
exit "$status"
