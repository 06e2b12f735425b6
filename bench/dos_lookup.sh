#!/bin/sh
# Builds the DOS view's directory benchmark and runs it: a search over a
# large directory and an open of every entry by its DOS name, at 1,000 and
# 10,000 entries, beside the host's own calls; prints the ratios of one run.
set -e
. "$(dirname "$0")/build_targets.sh"
build_targets dos_lookup_bench
"$build/bench/dos_lookup_bench"
