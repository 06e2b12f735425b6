#!/bin/sh
# Builds and runs the line and paragraph operations' benchmark; prints one
# run's ratios to fmt -w 75.
set -e
. "$(dirname "$0")/build_targets.sh"
build_targets reformatter_bench
"$build/bench/reformatter_bench"
