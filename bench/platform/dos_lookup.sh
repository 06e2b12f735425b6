#!/bin/sh
# Builds the DOS view's directory benchmarks and runs them: a search over a
# large directory and an open of every entry by its DOS name, at 1,000,
# 10,000 and 100,000 entries of 8.3 and of long names, beside the host's own
# calls; then the open-file dialog over such folders and the memory a large
# folder still holds once left. Prints the figures of one run.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets dos_lookup_bench dos_lookup_dialog
"$build/bench/dos_lookup_bench"
"$build/bench/dos_lookup_dialog"
