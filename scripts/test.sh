#!/usr/bin/env bash
# Sets up the machine, builds and runs the tests through CTest. Fails on any failure.
#
# Usage: scripts/test.sh            everything CI runs: every test (the layering and format checks
#                                   among them) under AddressSanitizer+UBSan with warnings as errors,
#                                   the threaded tests under ThreadSanitizer, a smoke run of every
#                                   benchmark in the optimised build, and every fuzz target
#                                   replaying its corpus
#        scripts/test.sh <preset>   one build: default, warnings, asan, tsan, bench or fuzz, all its
#                                   tests
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# A compiler cache, when present, makes the three builds of a full run share what they can.
if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  # Paths relative to the checkout and no build folder in the hash: a clone in another folder
  # reuses what an earlier one compiled (debug information then names the first one's folder).
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi

run_preset() {  # preset "build targets (empty: all)" [ctest arguments...]
  local preset="$1" targets="$2"
  shift 2
  echo "== $preset: configure, build, test"
  cmake --preset "$preset"
  # shellcheck disable=SC2086
  cmake --build --preset "$preset" ${targets:+--target $targets}
  ctest --preset "$preset" -j"$(nproc)" "$@"
}

if (($# > 0)); then
  run_preset "$1" ""
  exit 0
fi

start=$SECONDS
run_preset asan ""
# The tests whose threads race on purpose (resource-string loads and look-ups during language
# switches, rebuilds and destruction), and the platform's thread-safe caches.
run_preset tsan "engine_tests classes_tests rtl_tests typinfo_tests" -R 'Thread'
# Benchmarks and fuzz targets are built and run once each, so that neither breaks unnoticed.
# Benchmarks one at a time: several at once on a small machine only slow each other down.
run_preset bench "" -j1
run_preset fuzz "fuzz_targets"

echo "== all passed in $((SECONDS - start)) s"
