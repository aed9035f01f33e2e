#!/bin/sh
# Runs the include check on the tree of faults and passes only when it ends
# with status 1 and names each of the eight faults (four of the includes,
# four of the CMake links), and when --graph prints the tree's include graph.
#   expect-faults.sh PYTHON CHECK_SCRIPT SRC_DIR
out=$("$1" "$2" "$3")
status=$?
printf '%s\n' "$out"
[ "$status" -eq 1 ] || { echo "expected status 1, got $status"; exit 1; }
for fault in 'base/bytes.h:2: includes "output/writer.h": output is not below base' \
    'set/reader.h:2: includes "output/writer.h": output is not below set' \
    'tabulon/run.h:2: includes "testing/fake_platform.h": only tests and testing/ include testing/' \
    'view/screen.h:2: includes "tabulon/run.h": the programs never include one another' \
    'base/CMakeLists.txt: tabulon_base does not link tabulon_output, which its files include' \
    'output/CMakeLists.txt: tabulon_output links PRIVATE tabulon_base, which its headers include' \
    'set/CMakeLists.txt: tabulon_set does not link tabulon_output, which its files include' \
    'set/CMakeLists.txt: tabulon_set links tabulon_base, which no file of set/ includes'; do
  printf '%s\n' "$out" | grep -qF "$fault" || { echo "not reported: $fault"; exit 1; }
done
[ "$(printf '%s\n' "$out" | wc -l)" -eq 8 ] || { echo "expected exactly eight faults"; exit 1; }

graph=$("$1" "$2" --graph "$3")
status=$?
printf '%s\n' "$graph"
[ "$status" -eq 0 ] || { echo "expected status 0 from --graph, got $status"; exit 1; }
expected='base: output
set: output
output: base
tabulon: testing
view: tabulon'
[ "$graph" = "$expected" ] || { printf 'expected the graph\n%s\n' "$expected"; exit 1; }
