#!/bin/sh
# Builds and runs the converters' benchmark; prints one run's ratios.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target converters_bench -j2 >/dev/null
"$build/bench/converters_bench"
