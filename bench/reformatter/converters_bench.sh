#!/bin/sh
# Builds and runs the converters' benchmark; prints one run's ratios.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets converters_bench
"$build/bench/converters_bench"
