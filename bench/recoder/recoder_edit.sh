#!/bin/sh
# The recoder's ten editorial corrections on a 100 MB text, headless, each
# next to a plain 64 KB read-write loop over the same text (goal: at most
# 2 times its time), and the user-table parser on a 1 MB table (goal: well
# under a second). Prints the ratios of one run (elapsed and processor
# time, each the median of seven runs taking turns with the loop's).
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets recoder_edit_bench

. "$(dirname "$0")/../large_text_steps.sh"

# The prose seed with DOS line ends.
prose_seed | perl -pe 's/\n/\r\n/' >"$work/seed.dos"
grow "$work/seed.dos" "$work/text.orig" 104857600

# A table of every form the parser knows, with comments, grown to 1 MB.
cat >"$work/seed.tbl" <<'TABLE'
# KOI8-R letters to CP866, in every notation
$C1-$A0 h C2 - h A1 H+C3-o346 196-164 'a'-'b' "x"-'y'   * comment after pairs
o305-o245; 198-228, $C7-$A3	$C8-$E5 * more
TABLE
perl -pe 's/\n/\r\n/' "$work/seed.tbl" >"$work/seed.dtb"
grow "$work/seed.dtb" "$work/big.tbl" 1048576

"$build/bench/recoder_edit_bench" "$work/text.orig" "$work/big.tbl"
