#!/bin/sh
# Builds the DOS view's directory benchmark and runs it: a search over a
# large directory and an open of every entry by its DOS name, at 1,000 and
# 10,000 entries, beside the host's own calls; prints the ratios of one run.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target dos_lookup_bench -j2 >/dev/null
"$build/bench/dos_lookup_bench"
