#!/bin/sh
# Memory of one translation set of N Strings entries (default 100000), each way in a process of
# its own: the engine from its text file and from its binary file, Qt's QTranslator from a .qm
# file made by lrelease ("qm" after one look-up, "qm-all" after a look-up of every entry), and
# the text file split into a std::unordered_map; "floor" is the program with its units started
# and an empty window. Prints each way's resident and peak memory and the file sizes. Build first:
#   cmake --preset bench && cmake --build build/bench --target hold_translations
#   sh bench/memory/run_memory.sh [BUILD_DIR] [N]
set -eu
build=${1:-build/bench}
count=${2:-100000}
program="$build/bench/hold_translations"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
lrelease=/usr/lib/qt6/bin/lrelease
[ -x "$lrelease" ] || lrelease=lrelease

"$program" make "$dir" "$count"
"$lrelease" -silent "$dir/strings.ts" -qm "$dir/strings.qm" >/dev/null
for f in strings.lng strings.qlb strings.qm; do
  echo "file $f $(stat -c %s "$dir/$f") bytes"
done
"$program" floor
"$program" text "$dir/strings.lng"
"$program" binary "$dir/strings.qlb"
"$program" qm "$dir/strings.qm"
"$program" qm-all "$dir/strings.qm"
"$program" hashmap "$dir/strings.lng"
