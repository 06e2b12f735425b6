#!/bin/sh
# encsniff to and from UTF-8 on a 100 MB Russian text beside iconv doing the
# same conversion, in one run: cp1251 to UTF-8 (forced and guessed) and
# UTF-8 to cp1251 (forced and guessed). Prints elapsed and CPU seconds and
# peak memory of each, the ratios to iconv, and whether the outputs agree.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets encsniff
encsniff=$build/encsniff/encsniff

. "$(dirname "$0")/../large_text_steps.sh"

# Russian prose with the signs cp1251 and UTF-8 share beyond ASCII.
cat >"$work/seed.txt" <<'TEXT'
«Съешь же ещё этих мягких французских булок, да выпей чаю», — сказал он. В чащах
юга жил бы цитрус? Да, но фальшивый экземпляр! Широкая электрификация южных
губерний даст мощный толчок подъёму сельского хозяйства (№ 17). Любя, съешь
щипцы, — вздохнёт мэр, — кайф жгуч. Эх, чужак, общий съём цен шляп — вдрызг!
TEXT
iconv -f utf-8 -t cp1251 "$work/seed.txt" >"$work/seed.cp1251"
grow "$work/seed.cp1251" "$work/in.cp1251" 104857600
iconv -f cp1251 -t utf-8 "$work/in.cp1251" >"$work/in.utf8"
cat "$work/in.cp1251" "$work/in.utf8" >/dev/null  # into the page cache for every run alike

to_iconv=$(measure sh -c "iconv -f cp1251 -t utf-8 '$work/in.cp1251' >'$work/to.iconv'")
to_forced=$(measure "$encsniff" -s +w -u "$work/in.cp1251" "$work/to.forced")
to_guess=$(measure "$encsniff" -s -u "$work/in.cp1251" "$work/to.guess")
from_iconv=$(measure sh -c "iconv -f utf-8 -t cp1251 '$work/in.utf8' >'$work/from.iconv'")
from_forced=$(measure "$encsniff" -s +u -w "$work/in.utf8" "$work/from.forced")
from_guess=$(measure "$encsniff" -s -w "$work/in.utf8" "$work/from.guess")

for out in to.forced to.guess; do
  cmp -s "$work/to.iconv" "$work/$out" || echo "warning: $out differs from iconv"
done
for out in from.forced from.guess; do
  cmp -s "$work/from.iconv" "$work/$out" || echo "warning: $out differs from iconv"
done

echo "100 MB cp1251 -> UTF-8 and the same text UTF-8 -> cp1251, one run: elapsed s, CPU s, peak KB"
echo "  iconv -f cp1251 -t utf-8   $to_iconv"
echo "  encsniff +w -u             $to_forced"
echo "  encsniff -u (guess)        $to_guess"
echo "  iconv -f utf-8 -t cp1251   $from_iconv"
echo "  encsniff +u -w             $from_forced"
echo "  encsniff -w (guess)        $from_guess"
echo "$to_iconv $to_forced $to_guess $from_iconv $from_forced $from_guess" | awk '{
  printf "elapsed ratios to iconv: to UTF-8 forced %.2f, guessed %.2f; from UTF-8 forced %.2f, guessed %.2f\n",
         $4 / $1, $7 / $1, $13 / $10, $16 / $10
  printf "CPU ratios to iconv:     to UTF-8 forced %.2f, guessed %.2f; from UTF-8 forced %.2f, guessed %.2f\n",
         $5 / $2, $8 / $2, $14 / $11, $17 / $11 }'
