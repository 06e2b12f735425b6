#!/bin/sh
# encsniff on a 100 MB cp1251 text, forced and guessing, next to iconv,
# enconv (the peer that guesses as well) and a plain read-table-write loop,
# the floor of one-to-one recoding: hyperfine's medians, the ratios to the
# floor and to the peer, and the peak memory of each, which stays flat with
# input size. Then the guess against the floor in turns, on 100 MB and on
# 1 GB (linear: ten times the time), and the guess on the text in UTF-8, the one input
# whose test for UTF-8 runs to the end (and which is then converted from
# UTF-8), beside iconv from UTF-8. Needs hyperfine, iconv and enconv
# (Debian: hyperfine, libc-bin, enca). ENCSNIFF=path times another build of
# the program, for a before and after.
set -e
for tool in hyperfine iconv enconv; do
  command -v "$tool" >/dev/null || { echo "encsniff.sh needs $tool" >&2; exit 1; }
done
. "$(dirname "$0")/../build_targets.sh"
build_targets encsniff encsniff_plain_loop
encsniff=${ENCSNIFF:-$build/encsniff/encsniff}
plain_loop=$build/bench/encsniff_plain_loop

. "$(dirname "$0")/../large_text_steps.sh"

# The median elapsed seconds of each command, one line each in the order
# given; then, on one more line each, their mean CPU seconds (user and
# system), which a busy machine disturbs less. Every run starts with the
# writes before it on the disk.
medians() {
  runs=$1
  shift
  hyperfine -w 1 -r "$runs" -p sync -S sh --export-csv "$work/times.csv" "$@" >/dev/null 2>&1
  tail -n +2 "$work/times.csv" | awk -F, '{ print $4 }'
  tail -n +2 "$work/times.csv" | awk -F, '{ print $5 + $6 }'
}

# Russian prose with ASCII punctuation only, so that every tool's output can
# be compared byte for byte.
cat >"$work/seed.txt" <<'TEXT'
Съешь же ещё этих мягких французских булок, да выпей чаю. В чащах юга жил бы
цитрус? Да, но фальшивый экземпляр! Широкая электрификация южных губерний даст
мощный толчок подъёму сельского хозяйства. Любя, съешь щипцы, - вздохнёт мэр, -
кайф жгуч. Эх, чужак, общий съём цен шляп (юфть) - вдрызг!
TEXT
iconv -f utf-8 -t cp1251 "$work/seed.txt" >"$work/seed.cp1251"
grow "$work/seed.cp1251" "$work/in" 104857600
grow "$work/seed.txt" "$work/text" 104857600
# Cut at a line end, so that no letter is left half written.
sed '$d' "$work/text" >"$work/utf8" && rm "$work/text"
# Written back before the timing, so no run pays for the making of the texts.
sync

in=$work/in
times=$(medians 10 \
  "'$plain_loop' '$in' '$work/plain.out'" \
  "iconv -f cp1251 -t koi8-r '$in' >'$work/iconv.out'" \
  "enconv -L russian -x KOI8-R <'$in' >'$work/enconv.out'" \
  "'$encsniff' -s +w -k '$in' '$work/forced.out'" \
  "'$encsniff' -s -k '$in' '$work/guess.out'" \
  "cat '$in' | '$encsniff' -p -s -k >'$work/piped.out'")
for out in iconv enconv forced guess piped; do
  cmp -s "$work/plain.out" "$work/$out.out" || echo "warning: $out output differs from the plain loop"
done
peaks=$(for command in "'$plain_loop' '$in' '$work/out'" "iconv -f cp1251 -t koi8-r '$in' >'$work/out'" \
                       "enconv -L russian -x KOI8-R <'$in' >'$work/out'" "'$encsniff' -s +w -k '$in' '$work/out'" \
                       "'$encsniff' -s -k '$in' '$work/out'"; do
  measure sh -c "exec $command" | awk '{ print $3 }'
done)
rm -f "$work"/*.out

echo "100 MB cp1251 -> koi8-r: median elapsed s of 10 runs, mean CPU s, peak KB"
echo "$times" "$peaks" | tr '\n' ' ' | awk '{
  printf "  plain 64 KB loop     %.3f  %.3f  %d\n  iconv                %.3f  %.3f  %d\n", $1, $7, $13, $2, $8, $14
  printf "  enconv               %.3f  %.3f  %d\n  encsniff +w -k       %.3f  %.3f  %d\n", $3, $9, $15, $4, $10, $16
  printf "  encsniff -k          %.3f  %.3f  %d\n  cat | encsniff -k    %.3f  %.3f\n", $5, $11, $17, $6, $12
  printf "elapsed to the plain loop: iconv %.2f, enconv %.2f, forced %.2f, guess %.2f, piped guess %.2f\n",
         $2 / $1, $3 / $1, $4 / $1, $5 / $1, $6 / $1
  printf "CPU to the plain loop:     iconv %.2f, enconv %.2f, forced %.2f, guess %.2f, piped guess %.2f\n",
         $8 / $7, $9 / $7, $10 / $7, $11 / $7, $12 / $7
  printf "guess to enconv: elapsed %.2f, CPU %.2f (goal < 1)\n", $5 / $3, $11 / $9 }'

# Runs the two commands in turns, the first of each pair alternating, each
# run after the last one's output is removed and written back, so that
# neither meets the other's writeback or a phase of a busy machine alone:
# the median elapsed seconds of the first, then of the second, timed to the
# microsecond. Both write $work/paired.out.
paired() {
  runs=$1
  : >"$work/first" && : >"$work/second"
  pair=0
  while [ "$pair" -lt "$runs" ]; do
    for side in $([ $((pair % 2)) -eq 0 ] && echo first second || echo second first); do
      rm -f "$work/paired.out" && sync
      if [ "$side" = first ]; then command=$2; else command=$3; fi
      started=$(date +%s%N)
      sh -c "exec $command"
      echo "$(( ($(date +%s%N) - started) / 1000 ))" >>"$work/$side"
    done
    pair=$((pair + 1))
  done
  rm -f "$work/paired.out"
  for side in first second; do
    sort -n "$work/$side" | awk '{ v[NR] = $1 } END { printf "%.6f\n", v[int((NR + 1) / 2)] / 1e6 }'
  done
}

# The guess against the floor on the same input: paired_guess INPUT RUNS.
paired_guess() {
  paired "$2" "'$plain_loop' '$1' '$work/paired.out'" "'$encsniff' -s -k '$1' '$work/paired.out'"
}

for i in 1 2 3 4 5 6 7 8 9 10; do cat "$in"; done >"$work/big"
sync
small=$(paired_guess "$in" 15)
big=$(paired_guess "$work/big" 5)
big_peak=$(measure "$encsniff" -s -k "$work/big" "$work/big.out" | awk '{ print $3 }')
rm -f "$work/big.out" "$work/big"
echo "guess and plain loop in paired runs: median elapsed s of 15 pairs on 100 MB, 5 on 1 GB"
echo "$small" "$big" | tr '\n' ' ' | awk -v peak="$big_peak" '{
  printf "  100 MB plain loop    %.3f\n  100 MB encsniff -k   %.3f\n", $1, $2
  printf "  1 GB plain loop      %.3f\n  1 GB encsniff -k     %.3f  %d KB\n", $3, $4, peak
  printf "guess to the plain loop (goal <= 1.2): 100 MB %.2f, 1 GB %.2f\n", $2 / $1, $4 / $3
  printf "1 GB to 100 MB (linear: 10): plain loop %.1f, guess %.1f\n", $3 / $1, $4 / $2 }'

utf8=$(medians 5 "iconv -f utf-8 -t koi8-r '$work/utf8' >'$work/utf8_iconv.out'" \
  "'$encsniff' -s -k '$work/utf8' '$work/utf8_guess.out'")
cmp -s "$work/utf8_iconv.out" "$work/utf8_guess.out" || echo "warning: the guess on UTF-8 differs from iconv"
echo "100 MB UTF-8 (the same text): median elapsed s of 5 runs, mean CPU s"
echo "$times" "$utf8" | tr '\n' ' ' | awk '{
  printf "  iconv -f utf-8       %.3f  %.3f\n  encsniff -k          %.3f  %.3f\n", $13, $15, $14, $16
  printf "guess on UTF-8 to guess on cp1251: %.2f\n", $14 / $5 }'
