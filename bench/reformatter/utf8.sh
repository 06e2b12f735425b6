#!/bin/sh
# Builds and runs the UTF-8 benchmark: reflow and split on 100 MB of UTF-8
# Russian text (or as many MB as the first argument says) against the
# CP866 twin, fmt -w 75 and fold -s -w 75, and peak memory of a reflow at
# 10 MB and at 1 GB (or as many MB as the second argument says).
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets utf8_bench
"$build/bench/utf8_bench" "$@"
