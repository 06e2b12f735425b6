#!/bin/sh
# encsniff -l beside uchardet, both only naming encodings. First the time of
# one run of each over a folder of 1,000 mixed files (Russian text in the
# five guessed encodings and in UTF-8, English text, binary data, and one
# entry that cannot be read), with how many names each got right; then the
# accuracy of both on the first 20, 50 and 200 bytes of Russian paragraphs
# in each of the six encodings.
#
# The Russian text is that of the system's Russian manual pages: markup
# removed, kept to the characters all five code pages hold, run together
# and cut at blanks into pieces of about 250 characters, of which those
# with more Cyrillic letters than Latin ones are taken. Without the pages,
# the suite's own sample texts stand in, far fewer.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets encsniff
encsniff=$build/encsniff/encsniff
command -v uchardet >/dev/null || { echo "uchardet is not installed" >&2; exit 1; }

. "$(dirname "$0")/../large_text_steps.sh"

# Keeps the characters every one of the five code pages holds.
common_characters() {
  iconv -c -f utf-8 -t koi8-r | iconv -f koi8-r -t utf-8 |
    iconv -c -f utf-8 -t iso-8859-5 | iconv -f iso-8859-5 -t utf-8 |
    iconv -c -f utf-8 -t cp866 | iconv -f cp866 -t utf-8 |
    iconv -c -f utf-8 -t mac-cyrillic | iconv -f mac-cyrillic -t utf-8 |
    iconv -c -f utf-8 -t cp1251 | iconv -f cp1251 -t utf-8
}

if ls /usr/share/man/ru/man*/*.gz >/dev/null 2>&1; then
  for page in /usr/share/man/ru/man*/*.gz; do zcat "$page"; done |
    grep -v "^[.']" | sed 's/\\f[BIRP]//g; s/\\&//g; s/\\-/-/g; s/\\(aq/'"'"'/g; s/\\//g' >"$work/raw.utf8"
else
  cat "$root/encsniff/testdata/prose.utf-8.txt" "$root/samples/letter.utf8.txt" >"$work/raw.utf8"
fi
common_characters <"$work/raw.utf8" | iconv -f utf-8 -t cp1251 >"$work/raw.cp1251"
tr -s '\n\t' '  ' <"$work/raw.cp1251" | fold -s -w 250 >"$work/pieces.cp1251"
echo >>"$work/pieces.cp1251"
LC_ALL=C awk 'length($0) >= 200 {
    cyrillic = gsub(/[\300-\377\250\270]/, "&"); latin = gsub(/[A-Za-z]/, "&")
    if (cyrillic > latin) print }' "$work/pieces.cp1251" | head -n 1000 >"$work/paragraphs.cp1251"
LC_ALL=C awk 'length($0) >= 200 && $0 !~ /[\200-\377]/' "$work/pieces.cp1251" | head -n 125 >"$work/english.txt"
paragraphs=$(wc -l <"$work/paragraphs.cp1251")

encodings="cp866 cp1251 koi8-r iso8859-5 mac utf-8"
iconv_name() {
  case $1 in
    iso8859-5) echo iso-8859-5 ;;
    mac) echo mac-cyrillic ;;
    *) echo "$1" ;;
  esac
}
for encoding in $encodings; do
  iconv -f cp1251 -t "$(iconv_name "$encoding")" "$work/paragraphs.cp1251" >"$work/russian.$encoding"
done

# Writes line K of FILE, cut to its first LIMIT bytes (0: whole), as DIR/K.SUFFIX.
split_lines() {
  LC_ALL=C awk -v dir="$2" -v limit="$3" -v suffix="$4" -v first="$5" -v last="$6" '
    NR >= first && NR <= last {
      text = limit > 0 ? substr($0, 1, limit) : $0 "\n"
      name = sprintf("%s/%04d.%s", dir, NR, suffix)
      printf "%s", text >name; close(name) }' "$1"
}

# How many "NAME: ENCODING" lines name the encoding that ends NAME, once
# the other tool's names are turned into encsniff's.
right_names() {
  sed 's/: IBM866$/: cp866/; s/: WINDOWS-1251$/: cp1251/; s/: KOI8-R$/: koi8-r/;
       s/: ISO-8859-5$/: iso8859-5/; s/: MAC-CYRILLIC$/: mac/; s/: UTF-8$/: utf-8/; s/: ASCII$/: ascii/' |
    awk -F': ' '{ n = split($1, part, ".")
                  if (part[n] == $2 || (part[n] == "unreadable" && $2 == "error")) right++ }
                END { print right + 0 }'
}

# The folder of 1,000 files.
mixed=$work/mixed
mkdir "$mixed"
for encoding in $encodings; do
  split_lines "$work/russian.$encoding" "$mixed" 0 "$encoding" 1 125
done
split_lines "$work/english.txt" "$mixed" 0 ascii 1 125
count=0
for program in /usr/bin/*; do
  # Programs, not scripts.
  [ -f "$program" ] && [ -r "$program" ] && [ "$(head -c 4 "$program" | tail -c 3)" = ELF ] || continue
  head -c $((2048 + count * 64)) "$program" >"$mixed/$(printf '%04d' "$count").binary"
  count=$((count + 1))
  [ "$count" -lt 124 ] || break
done
ln -s nowhere "$mixed/0000.unreadable"
files=$(ls "$mixed" | wc -l)

# Milliseconds of one run of a command, from the wall clock: the runs are
# shorter than the ticks of the time command.
milliseconds() {
  start=$(date +%s%N)
  "$@" || true
  echo $(( ($(date +%s%N) - start) / 1000000 ))
}
cd "$mixed"
sniff=$(milliseconds sh -c "'$encsniff' -l * >'$work/mixed.encsniff' 2>/dev/null")
peer=$(milliseconds sh -c "uchardet * >'$work/mixed.uchardet' 2>/dev/null")
cd - >/dev/null
texts=$(ls "$mixed" | grep -vc '\.binary$\|\.unreadable$')
echo "folder of $files mixed files ($texts texts, $(ls "$mixed" | grep -c '\.binary$') binary, 1 unreadable), one run each:"
echo "  encsniff -l   $sniff ms, right: $(right_names <"$work/mixed.encsniff") of $files"
echo "  uchardet      $peer ms, right on the texts: $(grep -v '\.binary: \|\.unreadable: ' "$work/mixed.uchardet" | right_names) of $texts"
echo "$sniff $peer" | awk '{ printf "  elapsed ratio encsniff / uchardet: %.2f\n", $1 / $2 }'

# Accuracy on short prefixes.
echo "accuracy on the first bytes of $paragraphs Russian paragraphs in each of the six encodings:"
for limit in 20 50 200; do
  prefixes=$work/prefix$limit
  mkdir "$prefixes"
  for encoding in $encodings; do
    split_lines "$work/russian.$encoding" "$prefixes" "$limit" "$encoding" 1 "$paragraphs"
  done
  total=$(ls "$prefixes" | wc -l)
  (cd "$prefixes" && "$encsniff" -l * >"$work/prefix.encsniff")
  (cd "$prefixes" && uchardet * >"$work/prefix.uchardet")
  sniff_right=$(right_names <"$work/prefix.encsniff")
  peer_right=$(right_names <"$work/prefix.uchardet")
  echo "$limit $sniff_right $peer_right $total" |
    awk '{ printf "  %3d bytes: encsniff %5.1f %%, uchardet %5.1f %% (of %d)\n", $1, 100 * $2 / $4, 100 * $3 / $4, $4 }'
  for encoding in $encodings; do
    sniff_one=$(grep "\.$encoding: " "$work/prefix.encsniff" | right_names)
    peer_one=$(grep "\.$encoding: " "$work/prefix.uchardet" | right_names)
    echo "$encoding $sniff_one $peer_one $paragraphs" |
      awk '{ printf "      %-10s encsniff %5.1f %%, uchardet %5.1f %%\n", $1, 100 * $2 / $4, 100 * $3 / $4 }'
  done
done
