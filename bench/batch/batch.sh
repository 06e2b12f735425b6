#!/bin/sh
# The batch forms as a user runs them over an archive: 10,000 letters of
# 2 KB (KOI8-R, DOS line ends, hyphenated Russian prose) through
# `recoder -m koi-to-dos` next to iconv (one process per letter, as it has
# one output per run) and dos2unix (all letters in one process), and
# through `QAX_TEXT -o reflow` next to fmt (one process per letter); then
# one 100 MB text through each batch form and through its screen form.
# Prints one run's elapsed time per letter and the ratios; then the
# figures of folder_cost.sh.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets recoder QAX_TEXT batch_vs_screen_bench
recoder=$build/recoder/app/recoder
qax=$build/reformatter/app/QAX_TEXT

if ! command -v dos2unix >/dev/null; then
  echo "installing dos2unix for the line-end peer"
  apt-get install -y dos2unix >/dev/null 2>&1 || sudo apt-get install -y dos2unix >/dev/null
fi

. "$(dirname "$0")/../large_text_steps.sh"

letter_seed "$work/seed.koi"
letters=10000
grow "$work/seed.koi" "$work/all.koi" $((letters * 2048))
mkdir "$work/letters"
split -b 2048 -a 5 -d --additional-suffix=.txt "$work/all.koi" "$work/letters/l"

# A fresh copy of the letters for each tool: the same files for all.
fresh() {
  rm -rf "$work/run"
  cp -r "$work/letters" "$work/run"
  cat "$work/run"/* >/dev/null
}

# Elapsed seconds of one run over all letters, then milliseconds per letter.
per_letter() {
  t=$(measure "$@")
  echo "${t%% *}" | awk -v n=$letters '{ printf "%7.3f s  %6.3f ms a letter", $1, $1 * 1000 / n }'
}

echo "$letters letters of 2 KB, one run each"
fresh
ours=$(per_letter sh -c "find '$work/run' -name '*.txt' -print0 | xargs -0 '$recoder' -m koi-to-dos -- 2>/dev/null")
[ "$(find "$work/run" -name '*.k_a' | wc -l)" -eq $letters ] || echo "warning: not every letter was recoded"
fresh
iconv_run=$(per_letter sh -c "for f in '$work/run'/*.txt; do iconv -f koi8-r -t cp866 \"\$f\" >\"\${f%.txt}.ic\"; done")
fresh
d2u=$(per_letter sh -c "find '$work/run' -name '*.txt' -print0 | xargs -0 dos2unix -q")
echo "  recoder -m koi-to-dos          $ours"
echo "  iconv, a process per letter    $iconv_run"
echo "  dos2unix, one process for all  $d2u"

fresh
ours=$(per_letter sh -c "find '$work/run' -name '*.txt' -print0 | xargs -0 '$qax' -o reflow -- 2>/dev/null")
[ "$(find "$work/run" -name '*.BAK' | wc -l)" -eq $letters ] || echo "warning: not every letter was reflowed"
fresh
fmt_run=$(per_letter sh -c "for f in '$work/run'/*.txt; do fmt -w 75 \"\$f\" >\"\$f.fmt\"; done")
echo "  QAX_TEXT -o reflow             $ours"
echo "  fmt -w 75, a process per letter $fmt_run"
rm -rf "$work/run" "$work/letters"

echo "100 MB, batch form against screen form (headless, the menu driven by keys), processor time"
grow "$work/seed.koi" "$work/big.koi" 104857600
"$build/bench/batch_vs_screen_bench" recoder "$work/big.koi" 2>/dev/null
"$build/bench/batch_vs_screen_bench" QAX_TEXT "$work/big.koi" 2>/dev/null

# What a file costs beside its folder, and the routes over many files.
sh "$(dirname "$0")/folder_cost.sh"
