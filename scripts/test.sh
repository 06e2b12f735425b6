#!/bin/sh
# Fresh-machine test run: installs what is missing, then four stages, each
# timed: the suite built with warnings as errors and every test run; the
# whole suite built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and its tests run; every fuzz target replayed
# over its stored corpus; the house conventions kept by this work's changes
# (the layout of changed lines, commit messages). A stage that fails does
# not keep the later ones from running; the run fails if any stage did.
# shellcheck disable=SC2317 # the stages are called through run_stage
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
# JOBS: fewer parallel jobs than the machine has cores, on a shared machine.
jobs=${JOBS:-$(nproc)}
"$root/scripts/deps.sh" test

build_and_test() {
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DSUITE_WERROR=ON >/dev/null &&
    cmake --build "$root/build" -j"$jobs" &&
    (cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 300)
}

# One instrumented build serves both later stages: the fuzz targets link the
# same sanitized libraries the tests do.
sanitizers() {
  CXX=clang++-19 cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DBUILD_TESTING=ON -DSUITE_WERROR=ON -DSUITE_SANITIZE=ON -DSUITE_FUZZ=ON >/dev/null &&
    cmake --build "$root/build-asan" -j"$jobs" &&
    (cd "$root/build-asan" && ctest --output-on-failure -j"$jobs" --timeout 600 -LE fuzz)
}

fuzz_corpus_replay() {
  (cd "$root/build-asan" && ctest --output-on-failure -j"$jobs" --timeout 600 -L fuzz)
}

conventions() {
  "$root/scripts/check_format.sh" && layout=0 || layout=1
  "$root/scripts/check_commits.sh" && [ "$layout" -eq 0 ]
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
summary=""
status=0
run_stage() {
  echo "=== $1"
  start=$(date +%s)
  if "$2"; then result=passed; else result=FAILED; status=1; fi
  summary="$summary$1: $result, $(( $(date +%s) - start )) s
"
}
run_stage "build and test" build_and_test
run_stage "sanitizers" sanitizers
run_stage "fuzz corpus replay" fuzz_corpus_replay
run_stage "conventions" conventions
printf '%s' "$summary"
exit $status
