#!/bin/sh
# Runs a Windows program of the cross build under wine.
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# PREFIX is the wine prefix of the build tree. The first call starts one
# persistent wine server for it and initialises the prefix, both with their
# standard input and output redirected, so that no helper process of wine
# holds the output pipe of the caller (CTest); the calls after it find the
# server running. "wine-run.sh PREFIX --start" only starts it;
# "wine-run.sh PREFIX --stop" ends the server and with it every helper. Everything runs with WINEDEBUG=-all, without a display, in
# the C.UTF-8 locale (UTF-16 names reach the disk as UTF-8) and in the time
# zone TABULON_WINE_TZ (UTC when unset): the wine server and every program
# take that zone, a child process keeps the one of its parent whatever its
# environment says.
set -eu
prefix=$1
shift
# wine takes an absolute prefix only.
case $prefix in
/*) ;;
*) prefix=$PWD/$prefix ;;
esac
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export LC_ALL=C.UTF-8
export TZ="${TABULON_WINE_TZ:-UTC}"
# No Mono or Gecko installer, no window.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ "${1:-}" = "--stop" ]; then
  wineserver -k </dev/null >/dev/null 2>&1 || true
  exit 0
fi

mkdir -p "$prefix"
# One caller at a time starts the server and waits for the prefix; the
# others wait on the lock, then find the server running.
exec 9>"$prefix.lock"
flock 9
if wineserver -p </dev/null >/dev/null 2>&1; then
  wine wineboot --init </dev/null >/dev/null 2>&1
fi
flock -u 9
exec 9>&-

[ "${1:-}" = "--start" ] && exit 0
exec wine "$@"
