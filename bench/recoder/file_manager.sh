#!/bin/sh
# Builds the file manager's benchmark and runs it: folders of 1,000, 10,000
# and 100,000 long names sharing their first letters, the time from the call
# to the first panel drawn and to the last page after End, beside `ls -l`
# over the same folder. Prints the figures of one run.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets file_manager_bench
"$build/bench/file_manager_bench"
