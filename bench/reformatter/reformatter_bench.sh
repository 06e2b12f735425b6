#!/bin/sh
# Builds and runs the line and paragraph operations' benchmark: ratios to
# the plain table loop and to fold -s or fmt -w 75, on 100 MB of text or as
# many MB as the first argument says.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets reformatter_bench
"$build/bench/reformatter_bench" "$@"
