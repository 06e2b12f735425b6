#!/bin/sh
# Builds and runs the line and paragraph operations' benchmark; prints one
# run's ratios to fmt -w 75.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target reformatter_bench -j2 >/dev/null
"$build/bench/reformatter_bench"
