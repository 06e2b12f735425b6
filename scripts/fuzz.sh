#!/bin/sh
# Runs every fuzz target for SECONDS (default 60), all side by side, each on
# a copy of its stored corpus. An input that crashes a target is kept in
# fuzz/corpus/NAME/, so that the test run replays it from then on; the
# inputs that merely reached new code stay in the scratch copy. Prints per
# target the executions and what was found.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$root/scripts/deps.sh" test
# FUZZ_BUILD_DIR: another build directory than the test script's.
build=${FUZZ_BUILD_DIR:-$root/build-asan}
CXX=clang++-19 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DSUITE_SANITIZE=ON -DSUITE_FUZZ=ON >/dev/null
# A target whose code does not build today is reported, and the others run.
cmake --build "$build" -j"$(nproc)" --target fuzz_targets -- -k ||
  echo "Some fuzz targets did not build; the ones that did are run." >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in "$build"/fuzz/*_fuzz; do
  [ -x "$program" ] || continue
  target=$(basename "$program")
  name=${target%_fuzz}
  corpus="$root/fuzz/corpus/$name"
  mkdir -p "$corpus" "$work/$name"
  # A target may ask for libFuzzer flags of its own in a "// flags:" line.
  flags=$(sed -n 's|^// flags:[ ]*||p' "$root/fuzz/$target.cpp" | head -n 1)
  # shellcheck disable=SC2086
  "$program" $flags -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix="$corpus/" "$work/$name" "$corpus" >"$work/$name.log" 2>&1 &
done
wait || true

status=0
for log in "$work"/*.log; do
  name=$(basename "$log" .log)
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log")
  found=$(sed -n 's|.*Test unit written to ||p' "$log")
  if [ -n "$found" ]; then
    status=1
    echo "$name: ${runs:-?} runs, kept: $found"
    grep -m 1 -E 'ERROR|runtime error|deadly signal|Timeout|out-of-memory' "$log" || true
  else
    echo "$name: $runs runs, nothing found"
  fi
done
exit $status
