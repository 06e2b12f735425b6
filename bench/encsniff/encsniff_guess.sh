#!/bin/sh
# The guess against uchardet and enca on held-out Russian paragraphs (the
# Russian fortunes, which the model of Russian text never saw), each in six
# encodings and cut to 10, 20, 50, 100, 200 and 1000 bytes: the share each
# tool names right, per length. PARAGRAPHS (default 300) sets how many.
# Needs uchardet, enca and iconv (Debian: uchardet, enca, libc-bin) and
# fortunes-ru.
set -e
for tool in uchardet enca iconv; do
  command -v "$tool" >/dev/null || { echo "encsniff_guess.sh needs $tool" >&2; exit 1; }
done
. "$(dirname "$0")/../build_targets.sh"
build_targets encsniff
encsniff=${ENCSNIFF:-$build/encsniff/encsniff}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/encsniff/tools/russian_model.py" held-out "$work/all.txt"
# Paragraphs of at least 1000 bytes in UTF-8, every seventh, as a fixed sample.
awk 'length($0) >= 600 && NR % 7 == 0' "$work/all.txt" | head -n "${PARAGRAPHS:-300}" >"$work/sample.txt"
mkdir "$work/files"
n=0
while IFS= read -r paragraph; do
  n=$((n + 1))
  for enc in utf-8 cp1251 koi8-r cp866 iso8859-5 mac; do
    case $enc in mac) iconv_name=MAC-CYRILLIC ;; *) iconv_name=$enc ;; esac
    printf '%s\n' "$paragraph" | iconv -c -t "$iconv_name" >"$work/full" 2>/dev/null || continue
    for length in 10 20 50 100 200 1000; do
      head -c "$length" "$work/full" >"$work/files/$n.$enc.$length"
    done
  done
done <"$work/sample.txt"
cd "$work/files"
# One "file: name" line each, names folded to the six encodings.
"$encsniff" -l * >"$work/encsniff.out"
uchardet * >"$work/uchardet.out"
enca -L russian -i * >"$work/enca.out" 2>/dev/null || true
for tool in encsniff uchardet enca; do
  awk -F': ' -v tool="$tool" '
    function fold(name) {
      name = tolower(name)
      if (name ~ /utf-?8/) return "utf-8"
      if (name ~ /1251/) return "cp1251"
      if (name ~ /koi8/) return "koi8-r"
      if (name ~ /866|ibm866/) return "cp866"
      if (name ~ /8859-?5/) return "iso8859-5"
      if (name ~ /mac/) return "mac"
      return name
    }
    { split($1, part, "."); total[part[3]]++; if (fold($2) == part[2]) right[part[3]]++ }
    END {
      printf "%-9s", tool
      for (i = 1; i <= 6; i++) { split("10 20 50 100 200 1000", lengths, " "); l = lengths[i]; printf " %6.1f", 100 * right[l] / total[l] }
      printf "\n"
    }' "$work/$tool.out"
done | { printf '%-9s %6s %6s %6s %6s %6s %6s\n' "tool" 10 20 50 100 200 1000; cat; }
