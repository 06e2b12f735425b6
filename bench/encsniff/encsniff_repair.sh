#!/bin/sh
# The repair: texts garbled by known chains, restored exactly (the chain
# benchmark over held-out paragraphs, the Russian fortunes, which the model
# of Russian text never saw), and the time and peak memory of -r on a
# 100 MB right text in UTF-8 beside the plain guess writing the same
# encoding. Needs fortunes-ru and GNU time (Debian: fortunes-ru, time).
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets encsniff encsniff_repair_bench
encsniff=${ENCSNIFF:-$build/encsniff/encsniff}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/encsniff/tools/russian_model.py" held-out "$work/held-out.txt"
"$build/bench/encsniff_repair_bench" "$work/held-out.txt"
# Whole lines of the paragraphs again and again, to 100 MB.
: >"$work/large.txt"
while [ "$(wc -c <"$work/large.txt")" -lt 100000000 ]; do
  cat "$work/held-out.txt" >>"$work/large.txt"
done
echo
for run in guess repair; do
  case $run in guess) switch=-u ;; repair) switch=-r ;; esac
  sync
  /usr/bin/time -f "$run: %e s, %M KB peak" "$encsniff" -s "$switch" "$work/large.txt" "$work/out.txt"
done
cmp -s "$work/large.txt" "$work/out.txt" && echo "repair: the right text came out unchanged"
