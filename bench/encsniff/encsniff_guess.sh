#!/bin/sh
# The guess against uchardet and enca on held-out Russian paragraphs (the
# Russian fortunes, which the model of Russian text never saw), each in six
# encodings and cut to 10, 20, 50, 100, 200 and 1000 bytes: the share each
# tool names right, per length; Mac alone at 200 and 1000 bytes; UTF-8
# lines of typographic signs and 200-byte UTF-8 with one bad byte; and the
# encoding named worst from 50 bytes on. PARAGRAPHS (default 300) sets how
# many texts.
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
# Texts of consecutive paragraphs, each at least 600 characters (over 1000
# bytes in UTF-8), from every fifth paragraph on, as a fixed sample.
awk -v want="${PARAGRAPHS:-300}" '
  NR % 5 == 0 && text == "" { text = $0; next }
  text != "" { text = text " " $0 }
  length(text) >= 600 { print text; text = ""; if (++made == want) exit }' "$work/all.txt" >"$work/sample.txt"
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
# UTF-8 lines whose only characters past ASCII are typographic signs,
# 200-byte UTF-8 prefixes with one bad byte put in, and 200 bytes of Mac
# with small letters only (which share cp1251's places but for я).
python3 - "$work/sample.txt" "$work/files" <<'PY'
import random, sys
random.seed(35)
words = "release notes version build make install see the page for more".split()
signs = ["\u00ab", "\u00bb", "\u2014", "\u2013", "\u2026", "\u2116", "\u201c", "\u201d"]
for n in range(400):
    line = " ".join(random.choice(words + signs) for _ in range(random.randint(4, 12)))
    if not any(s in line for s in signs):
        line += " \u2014"
    open(f"{sys.argv[2]}/{n}.typographic.utf-8", "w", encoding="utf-8").write(line + "\n")
for n, paragraph in enumerate(open(sys.argv[1], encoding="utf-8")):
    data = paragraph.encode("utf-8")[:200]
    data = data.decode("utf-8", "ignore").encode("utf-8")
    at = random.randrange(len(data))
    while at > 0 and (data[at] & 0xC0) == 0x80:
        at -= 1
    open(f"{sys.argv[2]}/{n}.badbyte.utf-8", "wb").write(data[:at] + b"\xff" + data[at:])
    small = paragraph.strip().lower().encode("mac_cyrillic", "replace")[:200]
    open(f"{sys.argv[2]}/{n}.macsmall.mac", "wb").write(small)
PY
cd "$work/files"
# One "file: name" line each, names folded to the six encodings.
"$encsniff" -l * >"$work/encsniff.out"
"$encsniff" -g -l * >"$work/encsniff-g.out"
uchardet * >"$work/uchardet.out"
enca -L russian -i * >"$work/enca.out" 2>/dev/null || true
for tool in encsniff encsniff-g uchardet enca; do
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
    {
      n = split($1, part, ".")
      # N.ENCODING.LENGTH for the prefixes, N.SET.ENCODING for the sets.
      prefix = part[n] ~ /^[0-9]+$/
      key = prefix ? part[n] : part[2]
      total[key]++; if (fold($2) == part[prefix ? 2 : n]) right[key]++
      if (part[2] == "mac") { mac_total[part[3]]++; if (fold($2) == "mac") mac_right[part[3]]++ }
      if (prefix && part[3] >= 50) { enc_total[part[2]]++; if (fold($2) == part[2]) enc_right[part[2]]++ }
    }
    END {
      printf "%-10s", tool
      split("10 20 50 100 200 1000", lengths, " ")
      for (i = 1; i <= 6; i++) printf " %6.1f", 100 * right[lengths[i]] / total[lengths[i]]
      printf "   %6.1f %6.1f", 100 * mac_right[200] / mac_total[200], 100 * mac_right[1000] / mac_total[1000]
      printf "   %6.1f %6.1f %6.1f", 100 * right["typographic"] / total["typographic"], 100 * right["badbyte"] / total["badbyte"],
        100 * right["macsmall"] / total["macsmall"]
      worst = ""
      for (e in enc_total) if (worst == "" || enc_right[e] / enc_total[e] < enc_right[worst] / enc_total[worst]) worst = e
      printf "   %s %.1f\n", worst, 100 * enc_right[worst] / enc_total[worst]
    }' "$work/$tool.out"
done | {
  printf '%-10s %6s %6s %6s %6s %6s %6s   %6s %6s   %6s %6s %6s   %s\n' tool 10 20 50 100 200 1000 mac200 mac1000 \
    typogr badbyte macsml 'worst from 50 B'
  cat
}
