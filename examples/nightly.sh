#!/bin/sh
# The nightly run of a board: for every PathNamesList (*.lst) of a directory,
# tabulon-audit reports what the run leaves out and tabulon rebuilds the
# area's set, several areas at a time; one log per area, a summary, and
# optionally each published area's web page. `nightly.sh --help` tells more.

# Where tabulon, tabulon-audit, tabulon-view and tabulon.ctl live. The
# installation writes its bin directory here; --bin DIR overrides it, and a
# copy that names none takes the directory of the tabulon found on PATH.
installed_bin=''

set -u
# Bytes stay bytes: names, lists and logs are handled in the C locale (the
# programs themselves read no locale).
LC_ALL=C
export LC_ALL
unset CDPATH

me=${0##*/}

usage() {
  cat <<EOF
Usage: $me [OPTION]... LIST_DIRECTORY
Rebuild the set of every file area whose PathNamesList (*.lst) lies in
LIST_DIRECTORY, several areas at a time: for each, tabulon-audit reports
what tabulon will leave out, then tabulon writes the set to the output base
path that the list names and publishes it whole. Both run in
LIST_DIRECTORY, so relative paths in a list are taken from there.

Options:
  --bin DIR       run the tabulon, tabulon-audit and tabulon-view of DIR,
                  which read DIR/tabulon.ctl
                  (default: ${installed_bin:-the directory of tabulon on PATH})
  --log DIR       write the logs and the summary into DIR, created if need
                  be (default: LIST_DIRECTORY)
  --html DIR      write the web page of each published set to DIR/AREA.html
  --ignore CLASS  leave the audit's findings of CLASS out (repeatable)
  --jobs N        run at most N areas at a time (default and most: the
                  number of cores)
  --help          show this help and exit

For AREA.lst the log directory gets AREA.audit (the audit's report, never
a failure of the night), AREA.log (tabulon's console, then tabulon-view's)
and a line in summary.txt: tabulon's status and what it means, the audit's
status and finding count, the web page. The lines of the areas not
published or whose page was not written go to standard output too.

A HUP, INT or TERM stops the night: the programs running are stopped (a
stopped tabulon leaves the area's earlier set; the next run removes its
temporary files), no other area is begun, summary.txt and standard output
tell the areas not run to their end, and the script ends by that signal.

Exit status: 0 every area published (or no list there), 1 an area not
published (its earlier set is kept), 2 a usage error or trouble of this
script (a program not found, a log that cannot be written); ended by the
signal that stopped it (128 + its number, as the shell shows it).
EOF
}

die() {
  printf '%s: %s\n' "$me" "$1" >&2
  exit 2
}

# Prints the absolute path of the directory $1; fails when it is none.
absolute_dir() {
  case $1 in
  /*) (cd "$1" 2>/dev/null && pwd) ;;
  *) (cd "./$1" 2>/dev/null && pwd) ;;
  esac
}

bin=
log_dir=
html_dir=
jobs=
ignore=
while [ "$#" -gt 0 ]; do
  case $1 in
  --help) usage; exit 0 ;;
  --bin | --log | --html | --jobs | --ignore)
    [ "$#" -ge 2 ] || die "$1 needs a value (try --help)"
    option=$1 value=$2
    shift 2 ;;
  --bin=* | --log=* | --html=* | --jobs=* | --ignore=*)
    option=${1%%=*} value=${1#*=}
    shift ;;
  --) shift; break ;;
  -?*) die "unknown option $1 (try --help)" ;;
  *) break ;;
  esac
  case $option in
  --bin) bin=$value ;;
  --log) log_dir=$value ;;
  --html) html_dir=$value ;;
  --jobs)
    case $value in
    '' | *[!0-9]* | 0*) die "--jobs takes a number from 1 up, not '$value'" ;;
    esac
    # More digits than any count of cores: the cores decide (and the
    # shell's arithmetic is spared the number).
    if [ "${#value}" -gt 6 ]; then jobs=; else jobs=$value; fi ;;
  --ignore)
    case $value in
    '' | *[!a-z0-9-]*) die "--ignore takes a finding class, not '$value'" ;;
    esac
    ignore="$ignore --ignore $value" ;;
  esac
done
[ "$#" -eq 1 ] || die "give one LIST_DIRECTORY (try --help)"

list_dir=$(absolute_dir "$1") || die "$1 is no directory"

if [ -z "$bin" ]; then bin=$installed_bin; fi
if [ -z "$bin" ]; then
  found=$(command -v tabulon) || die "no tabulon on PATH: give its directory with --bin"
  case $found in
  */*) bin=${found%/*} ;;
  *) bin=. ;;
  esac
fi
bin_given=$bin
bin=$(absolute_dir "$bin") || die "$bin_given is no directory"
tabulon=$bin/tabulon
audit=$bin/tabulon-audit
view=$bin/tabulon-view
for program in "$tabulon" "$audit"; do
  if [ ! -f "$program" ] || [ ! -x "$program" ]; then die "no program $program"; fi
done

log_dir=${log_dir:-$list_dir}
mkdir -p -- "$log_dir" 2>/dev/null
log_given=$log_dir
log_dir=$(absolute_dir "$log_dir") ||
  die "cannot create the log directory $log_given"
if [ -n "$html_dir" ]; then
  if [ ! -f "$view" ] || [ ! -x "$view" ]; then die "no program $view"; fi
  mkdir -p -- "$html_dir" 2>/dev/null
  html_given=$html_dir
  html_dir=$(absolute_dir "$html_dir") ||
    die "cannot create the web page directory $html_given"
fi

# The areas at a time: the number of cores, or fewer with --jobs.
cores=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null)
case $cores in
'' | *[!0-9]* | 0) cores=1 ;;
esac
if [ -z "$jobs" ] || [ "$jobs" -gt "$cores" ]; then jobs=$cores; fi

# A HUP, INT or TERM stops the night: the workers stop the program they
# run and end, no area is begun after it, and the summary tells the areas
# not run to their end; then the script removes its own files and ends by
# that signal, as the programs it runs would.
stopped_by=
workers=
stop() {
  stopped_by=$1
  # $workers holds process ids only, split here on purpose.
  # shellcheck disable=SC2086
  if [ -n "$workers" ]; then kill $workers 2>/dev/null; fi
}
trap 'stop HUP' HUP
trap 'stop INT' INT
trap 'stop TERM' TERM
state=
trap 'rm -rf "$state"' EXIT

# This run's own files: the logs are written here and moved into the log
# directory whole, so that a run overlapping this one never mixes its
# lines into them.
# Only a directory that this run made is ever removed.
attempt=0
until try=$log_dir/.nightly-$$-$attempt && mkdir "$try" 2>/dev/null; do
  attempt=$((attempt + 1))
  [ "$attempt" -lt 100 ] || die "cannot create a directory in $log_dir"
done
state=$try

# Prints the output base path of the PathNamesList $1 as tabulon reads it:
# the second token, CRs dropped, the text ended at a byte 0x1A (swapped
# with the line end for head to cut there), tokens split at blanks, tabs,
# line ends, vertical tabs and form feeds; nothing when the list has no
# second token. Bytes are printed as they are.
base_of() {
  {
    tr -d '\r' <"$1" | tr '\n\032' '\032\n' | head -n 1 | tr '\n\032' '\032\n' |
      tr -s ' \t\n\v\f\032' '[\n*]' | head -n 3
  } 2>/dev/null | {
    tokens=0
    while IFS= read -r token; do
      if [ -n "$token" ]; then
        tokens=$((tokens + 1))
        if [ "$tokens" -eq 2 ]; then printf '%s\n' "$token"; fi
      fi
    done
  }
}

# Prints the findings that the audit report $1 counts: the sum of its
# summary lines ("...; 3 findings", "...; 1 finding (2 ignored)").
findings_of() {
  total=0
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
    'summary of '*) ;;
    *) continue ;;
    esac
    line=${line% (*ignored)}
    count=${line##*; }
    number=${count%% *}
    case $number in
    '' | *[!0-9]*) continue ;;
    esac
    case ${count#* } in
    finding | findings) total=$((total + number)) ;;
    esac
  done <"$1"
  echo "$total"
}

plural() {
  if [ "$1" -eq 1 ]; then echo "$1 $2"; else echo "$1 $2s"; fi
}

# Runs the program "$2" with the arguments after it in the background,
# its output and messages added to the file $1, and waits for it; sets ran
# to its exit status. A worker told to stop (stopping) stops the program,
# waits for its end and ends itself.
run() {
  out=$1
  shift
  if [ -n "$stopping" ]; then exit 0; fi
  "$@" >>"$out" 2>&1 &
  child=$!
  # A signal that came before $child was known.
  if [ -n "$stopping" ]; then kill "$child" 2>/dev/null; fi
  wait "$child"
  ran=$?
  if [ -n "$stopping" ]; then
    wait "$child" 2>/dev/null
    exit 0
  fi
  child=
}

# Runs the area of the PathNamesList $1, the $2nd of the night: the audit,
# tabulon, then the web page; leaves its summary line in $state/$2.line,
# and $state/$2.failed when the set was not published, $state/$2.tell when
# the line goes to standard output too.
run_area() {
  list=$1 n=$2
  name=${list##*/}
  area=${name%.lst}
  base=
  if [ -f "$list" ]; then base=$(base_of "$list"); fi

  # $ignore holds checked words only, split here on purpose.
  # shellcheck disable=SC2086
  run "$state/$n.audit" "$audit" $ignore "@$name"
  audit_status=$ran
  run "$state/$n.log" "$tabulon" "@$name"
  status=$ran

  case $status in
  0) meaning="published $base" ;;
  1) meaning="not published, the earlier set is kept: its list, FILES.BBS or control file needs the sysop ($area.log)" ;;
  2)
    case $(cat "$state/$n.log") in
    *'ERROR another run is writing'*)
      meaning="not published, another run was writing the set ($area.log)" ;;
    *) meaning="not published, the earlier set is kept: run again once mended ($area.log)" ;;
    esac ;;
  *) meaning="not published, the earlier set is kept: tabulon did not end normally ($area.log)" ;;
  esac
  line="$area: tabulon $status, $meaning"

  findings=$(plural "$(findings_of "$state/$n.audit")" finding)
  case $audit_status in
  0) line="$line; audit 0, no findings" ;;
  1) line="$line; audit 1, $findings ($area.audit)" ;;
  2) line="$line; audit 2, $findings, an input cannot be read ($area.audit)" ;;
  *) line="$line; audit $audit_status, did not end normally ($area.audit)" ;;
  esac

  if [ "$status" -ne 0 ]; then
    : >"$state/$n.failed"
    : >"$state/$n.tell"
  elif [ -n "$html_dir" ]; then
    # tabulon-view takes a word that begins with - for an option.
    case $base in
    -*) page_base=./$base ;;
    *) page_base=$base ;;
    esac
    run "$state/$n.log" "$view" --html "$page_base" -o "$html_dir/$area.html"
    page_status=$ran
    case $page_status in
    0) line="$line; web page written" ;;
    1) line="$line; web page refused, the set has errors (tabulon-view 1, $area.log)" ;;
    *) line="$line; web page not written (tabulon-view $page_status, $area.log)" ;;
    esac
    [ "$page_status" -eq 0 ] || : >"$state/$n.tell"
  fi

  for kind in audit log; do
    mv -f "$state/$n.$kind" "$log_dir/$area.$kind" || : >"$state/trouble"
  done
  printf '%s\n' "$line" >"$state/$n.line" || : >"$state/trouble"
}

# Each worker runs, in the list directory, the areas that it claims first
# (mkdir succeeds for one worker only), so every area runs once, and at
# most $jobs at a time. A HUP or TERM stops it (the one signal the script
# sends it; an INT never reaches a process started in the background).
worker() {
  stopping='' child=''
  trap 'stopping=1; if [ -n "$child" ]; then kill "$child" 2>/dev/null; fi' HUP TERM
  cd "$list_dir" || exit 1
  n=0
  for list do
    n=$((n + 1))
    if [ -n "$stopping" ]; then exit 0; fi
    mkdir "$state/$n.claim" 2>/dev/null || continue
    run_area "$list" "$n"
  done
}

set -- "$list_dir"/*.lst
if [ "$#" -eq 1 ] && [ ! -e "$1" ] && [ ! -L "$1" ]; then
  line="no PathNamesList (*.lst) in $list_dir"
  printf '%s\n' "$line"
  { printf '%s\n' "$line" >"$state/summary" &&
    mv -f "$state/summary" "$log_dir/summary.txt"; } || exit 2
  exit 0
fi

if [ "$jobs" -gt "$#" ]; then jobs=$#; fi
started=0
while [ "$started" -lt "$jobs" ] && [ -z "$stopped_by" ]; do
  worker "$@" &
  workers="$workers $!"
  started=$((started + 1))
done
# A signal that came as a worker started may have missed it.
if [ -n "$stopped_by" ]; then stop "$stopped_by"; fi
# A wait that a signal ends is waited again, until every worker has ended.
until wait; do :; done
workers=

# The summary, in the order of the lists.
n=0
failed=0
unfinished=0
: >"$state/summary" || exit 2
for list do
  n=$((n + 1))
  if [ ! -f "$state/$n.line" ]; then
    name=${list##*/}
    area=${name%.lst}
    if [ -z "$stopped_by" ]; then
      printf '%s: not run to its end\n' "$area"
    elif [ -d "$state/$n.claim" ]; then
      printf '%s: stopped by SIG%s before its end\n' "$area" "$stopped_by"
    else
      printf '%s: not run, the night was stopped by SIG%s\n' "$area" "$stopped_by"
    fi >"$state/$n.line"
    # What its programs had written, as far as they went.
    for kind in audit log; do
      if [ -f "$state/$n.$kind" ]; then
        mv -f "$state/$n.$kind" "$log_dir/$area.$kind" || : >"$state/trouble"
      fi
    done
    : >"$state/$n.failed"
    : >"$state/$n.tell"
    unfinished=$((unfinished + 1))
  fi
  cat "$state/$n.line" >>"$state/summary" || : >"$state/trouble"
  if [ -e "$state/$n.failed" ]; then failed=$((failed + 1)); fi
  if [ -e "$state/$n.tell" ]; then cat "$state/$n.line"; fi
done
mv -f "$state/summary" "$log_dir/summary.txt" || : >"$state/trouble"

if [ -n "$stopped_by" ]; then
  echo "stopped by SIG$stopped_by: $unfinished of $# areas not run to their end; the logs and summary.txt are in $log_dir"
  rm -rf "$state"
  trap - EXIT "$stopped_by"
  kill -s "$stopped_by" "$$"
  case $stopped_by in
  HUP) exit 129 ;;
  INT) exit 130 ;;
  *) exit 143 ;;
  esac
fi
if [ "$failed" -gt 0 ]; then
  echo "$failed of $# areas not published; the logs and summary.txt are in $log_dir"
fi
if [ -e "$state/trouble" ]; then exit 2; fi
if [ "$failed" -gt 0 ]; then exit 1; fi
exit 0
