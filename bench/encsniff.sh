#!/bin/sh
# encsniff on a 100 MB cp1251 text, forced and guessing, next to iconv and
# a plain read-table-write loop; prints the ratios of one run (elapsed and
# CPU time) and the peak memory of each, which stays flat with input size.
# Then the guess on the same text in UTF-8, the one input whose test for
# UTF-8 runs to the end (and which is then converted from UTF-8), beside
# iconv from UTF-8.
set -e
. "$(dirname "$0")/build_targets.sh"
build_targets encsniff encsniff_plain_loop
encsniff=$build/encsniff/encsniff
plain=$build/bench/encsniff_plain_loop

. "$(dirname "$0")/large_text_steps.sh"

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
cat "$work/in" "$work/utf8" >/dev/null  # into the page cache for every run alike

plain=$(measure "$plain" "$work/in" "$work/plain.out")
iconv=$(measure sh -c "iconv -f cp1251 -t koi8-r '$work/in' >'$work/iconv.out'")
forced=$(measure "$encsniff" -s +w -k "$work/in" "$work/forced.out")
guess=$(measure "$encsniff" -s -k "$work/in" "$work/guess.out")
utf8_iconv=$(measure sh -c "iconv -f utf-8 -t koi8-r '$work/utf8' >'$work/utf8_iconv.out'")
utf8_guess=$(measure "$encsniff" -s -k "$work/utf8" "$work/utf8_guess.out")

for out in iconv forced guess; do
  cmp -s "$work/plain.out" "$work/$out.out" || echo "warning: $out output differs from the plain loop"
done
cmp -s "$work/utf8_iconv.out" "$work/utf8_guess.out" || echo "warning: the guess on UTF-8 differs from iconv"

echo "100 MB cp1251 -> koi8-r, one run: elapsed s, CPU s, peak KB"
echo "  plain 64 KB loop   $plain"
echo "  iconv              $iconv"
echo "  encsniff +w -k     $forced"
echo "  encsniff -k        $guess"
echo "$plain $iconv $forced $guess" | awk '{
  printf "elapsed ratios to the plain loop: iconv %.2f, forced %.2f (goal <= 1.3), guess %.2f (goal <= 3)\n",
         $4 / $1, $7 / $1, $10 / $1
  printf "CPU ratios to the plain loop:     iconv %.2f, forced %.2f, guess %.2f\n", $5 / $2, $8 / $2, $11 / $2 }'
echo "100 MB UTF-8 (the same text), one run: elapsed s, CPU s, peak KB"
echo "  iconv -f utf-8     $utf8_iconv"
echo "  encsniff -k        $utf8_guess"
echo "$guess $utf8_guess" | awk '{
  printf "guess on UTF-8 to guess on cp1251: elapsed %.2f, CPU %.2f\n", $4 / $1, $5 / $2 }'
