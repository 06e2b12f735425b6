#!/bin/sh
# WPVIEW.EXE beside the tools a user would pick instead: the first screen
# and End on 5 GB against less; a search for a word on the last line of
# 1 GB of Russian text against less and grep -c; and the viewer's peak
# memory from 1 MB to 5 GB, which stays flat. The files are generated or
# sparse, and removed after.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets viewer_bench wpview
. "$(dirname "$0")/../large_text_steps.sh"
viewer="$build/recoder/app/WPVIEW.EXE"
bench="$build/bench/viewer_bench"

prose() { yes 'Съешь же ещё этих мягких французских булок, да выпей чаю.' | head -c "$1"; }
# Text of the given size: the first line, prose lines, the last line.
text_of_size() {
  { echo FIRST_LINE_OF_TEXT; prose "$1"; echo; echo 'LAST_LINE_OF_TEXT needle'; } >"$2"
}
# Of the given size, but all a hole between 1 MB of text at each end.
sparse_of_size() {
  { echo FIRST_LINE_OF_TEXT; prose 1000000; } >"$2"
  truncate -s "$1" "$2"
  { echo; prose 1000000; echo; echo 'LAST_LINE_OF_TEXT needle'; } >>"$2"
}

sparse_of_size 5000000000 "$work/v5g.txt"
echo "First screen and End on 5 GB (goal: both well under a second):"
"$bench" "$work/v5g.txt" WPVIEW.EXE="$viewer" less=/usr/bin/less

text_of_size 1000000000 "$work/v1g.txt"
cat "$work/v1g.txt" >/dev/null
echo "A search for the word on the last line of 1 GB of text:"
"$bench" --search needle "$work/v1g.txt" WPVIEW.EXE="$viewer" less=/usr/bin/less
start=$(date +%s%N)
grep -c needle "$work/v1g.txt" >/dev/null
echo "$start $(date +%s%N)" | awk '{ printf "  %-20s %7.4f s\n", "grep -c", ($2 - $1) / 1e9 }'
rm -f "$work/v1g.txt"

echo "The viewer's peak memory over a search through the whole file:"
for size in 1000000 100000000 5000000000; do
  if [ "$size" -le 2000000 ]; then text_of_size "$size" "$work/v.txt"; else sparse_of_size "$size" "$work/v.txt"; fi
  printf ' %s bytes\n' "$size"
  "$bench" --search needle "$work/v.txt" WPVIEW.EXE="$viewer"
  rm -f "$work/v.txt"
done
