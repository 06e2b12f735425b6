#!/bin/sh
# encsniff on a 100 MB cp1251 text, forced and guessing, next to iconv and
# a plain read-table-write loop; prints the ratios of one run and the peak
# memory of each encsniff run.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
log=$(mktemp)
if ! { cmake -S "$root" -B "$build" && cmake --build "$build" --target encsniff encsniff_plain_loop -j2; } >"$log" 2>&1
then
  cat "$log"; rm -f "$log"; exit 1
fi
rm -f "$log"
encsniff=$build/encsniff/encsniff
plain=$build/bench/encsniff_plain_loop

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Russian prose with ASCII punctuation only, so that every tool's output can
# be compared byte for byte.
cat >"$work/seed.txt" <<'TEXT'
Съешь же ещё этих мягких французских булок, да выпей чаю. В чащах юга жил бы
цитрус? Да, но фальшивый экземпляр! Широкая электрификация южных губерний даст
мощный толчок подъёму сельского хозяйства. Любя, съешь щипцы, - вздохнёт мэр, -
кайф жгуч. Эх, чужак, общий съём цен шляп (юфть) - вдрызг!
TEXT
iconv -f utf-8 -t cp1251 "$work/seed.txt" >"$work/text"
while [ "$(wc -c <"$work/text")" -lt 104857600 ]; do
  cat "$work/text" "$work/text" >"$work/next" && mv "$work/next" "$work/text"
done
head -c 104857600 "$work/text" >"$work/in" && rm "$work/text"
cat "$work/in" >/dev/null  # into the page cache for every run alike

seconds() {
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}
peak_kb() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
  else
    echo "?"
  fi
}

t_plain=$(seconds "$plain" "$work/in" "$work/plain.out")
t_iconv=$(seconds sh -c "iconv -f cp1251 -t koi8-r '$work/in' >'$work/iconv.out'")
t_forced=$(seconds "$encsniff" -s +w -k "$work/in" "$work/forced.out")
t_guess=$(seconds "$encsniff" -s -k "$work/in" "$work/guess.out")

for out in iconv forced guess; do
  cmp -s "$work/plain.out" "$work/$out.out" || echo "warning: $out output differs from the plain loop"
done

echo "100 MB cp1251 -> koi8-r, one run (seconds)"
echo "  plain 64 KB loop   $t_plain"
echo "  iconv              $t_iconv"
echo "  encsniff +w -k     $t_forced"
echo "  encsniff -k        $t_guess"
echo "$t_plain $t_iconv $t_forced $t_guess" | awk '{
  printf "ratios to the plain loop: iconv %.2f, forced %.2f (goal <= 1.3), guess %.2f (goal <= 3)\n",
         $2 / $1, $3 / $1, $4 / $1 }'
echo "peak memory (KB): forced $(peak_kb "$encsniff" -s +w -k "$work/in" "$work/forced.out")," \
     "guess $(peak_kb "$encsniff" -s -k "$work/in" "$work/guess.out")"
