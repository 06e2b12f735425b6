#!/bin/sh
# Fresh-machine test run: installs what is missing, then three stages, each
# timed: the suite built with warnings as errors and every test run; the
# whole suite built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and its tests run; every fuzz target replayed
# over its stored corpus.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
timings=""

stage_started() { stage_start=$(date +%s); echo "=== $1"; }
stage_done() { timings="$timings$1: $(( $(date +%s) - stage_start )) s
"; }

stage_started "build and test"
"$root/scripts/build.sh" -DSUITE_WERROR=ON
(cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 300)
stage_done "build and test"

# One instrumented build serves both later stages: the fuzz targets link the
# same sanitized libraries the tests do.
stage_started "sanitizers"
CXX=clang++-19 cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DSUITE_WERROR=ON -DSUITE_SANITIZE=ON -DSUITE_FUZZ=ON >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs" --timeout 600 -LE fuzz)
stage_done "sanitizers"

stage_started "fuzz corpus replay"
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs" --timeout 600 -L fuzz)
stage_done "fuzz corpus replay"

printf '%s' "$timings"
