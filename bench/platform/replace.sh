#!/bin/sh
# Builds the replacement benchmark and runs it in a folder of the file
# system under test (the system's temporary folder unless given): one
# 100 MB file and 10,000 files of 2 KB, each written in place, through the
# temporary-and-rename replacement without syncing, and with syncing the
# file and its folder. Prints the medians of five runs of each.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets replace_bench
"$build/bench/replace_bench" "${1:-${TMPDIR:-/tmp}}"
