#!/bin/sh
# What a file costs beside the other entries of its folder, and what many
# files cost by each route a user would take to them:
#  - one 2 KB letter in folders of 2, 1,000, 30,000 and 100,000 entries
#    through `recoder -m koi-to-dos`, `recoder -e dehyphen` and
#    `QAX_TEXT -o reflow`, beside iconv and fmt on the same file, with the
#    peak memory of each of ours;
#  - 10,000 letters by a shell loop (one process a letter, beside iconv's
#    and fmt's loops), by `xargs -P $(nproc) -n K` for several K, by GNU
#    parallel, and by one process;
#  - one process over 1,000, 3,000 and 10,000 letters with long Cyrillic
#    names against the same letters with 8.3 names.
# Each figure is the median of rounds in which ours and the peer, or the
# routes, take turns (ROUNDS, 7, for one letter; 5 for the routes, 3 for
# the names); the shell loops run once. The load average is printed with
# each part: other work on the machine takes the cores the routes share.
# Ours run without syncing unless SYNC=1 (see below).
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets recoder QAX_TEXT
recoder=$build/recoder/app/recoder
qax=$build/reformatter/app/QAX_TEXT
for tool in parallel fmt iconv; do
  command -v $tool >/dev/null && continue
  echo "installing $tool"
  apt-get install -y $tool >/dev/null 2>&1 || sudo apt-get install -y $tool >/dev/null
done
cores=$(nproc)
# iconv and fmt leave their writes to the system, so ours do here too: the
# figures compare the work on the names, and bench/platform/replace.sh
# measures what syncing each replacement adds (SYNC=1 keeps it on here).
[ "${SYNC:-0}" = 1 ] || export SUITE_NO_FSYNC=1

. "$(dirname "$0")/../large_text_steps.sh"
rounds=${ROUNDS:-7}

# Seconds a run takes, over REPS runs with standard output to OUT:
# per_run REPS OUT COMMAND...
per_run() {
  reps=$1 out=$2
  shift 2
  start=$(date +%s%N)
  i=0
  while [ $i -lt "$reps" ]; do
    "$@" >"$out" 2>/dev/null
    i=$((i + 1))
  done
  echo "$start $(date +%s%N) $reps" | awk '{ printf "%.6f\n", ($2 - $1) / 1e9 / $3 }'
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%7.3f ms", s * 1000 }'; }

letter_seed "$work/seed.koi"
grow "$work/seed.koi" "$work/letter.koi" 2048

# Fills a folder with COUNT empty entries named like the letters of an
# archive: fill DIR COUNT
fill() {
  [ "$2" -gt 0 ] || return 0
  seq -w 1 "$2" | sed 's/.*/письмо номер &.txt/' | (cd "$1" && xargs -d '\n' touch)
}

# The medians of ours and the peer over the rounds, each timed over REPS
# runs: pair REPS OURS_OUT PEER_OUT -- OURS... -- PEER... ; sets ours, peer.
pair() {
  reps=$1
  : >"$work/ours.t"
  : >"$work/peer.t"
  r=0
  while [ $r -lt "$rounds" ]; do
    eval "per_run $reps /dev/null $ours_cmd" >>"$work/ours.t"
    eval "per_run $reps \"\$peer_out\" $peer_cmd" >>"$work/peer.t"
    r=$((r + 1))
  done
  ours=$(median "$work/ours.t")
  peer=$(median "$work/peer.t")
}

load() { echo "  (load average $(cut -d' ' -f1-3 /proc/loadavg) on $cores cores)"; }

echo "One 2 KB letter in a folder of N entries (long names), a run each; ours, peer, ratio"
printf '%8s  %-34s %-34s %-34s %s\n' entries "recoder -m koi-to-dos / iconv" "recoder -e dehyphen / iconv" \
  "QAX_TEXT -o reflow / fmt -w 75" "peak RSS (KB) -m -e -o"
for entries in 2 1000 30000 100000; do
  dir="$work/папка $entries"
  mkdir "$dir"
  cp "$work/letter.koi" "$dir/letter.txt"
  fill "$dir" $((entries - 1))
  sleep 0.1
  line=$(printf '%8d ' "$entries")
  peer_out="$dir/letter.ic"
  peer_cmd="iconv -f koi8-r -t cp866 \"\$dir/letter.txt\""
  for form in "-m koi-to-dos" "-e dehyphen"; do
    ours_cmd="\"\$recoder\" $form \"\$dir/letter.txt\""
    pair 20
    line="$line $(ms "$ours") $(ms "$peer") $(printf '%5sx' "$(ratio "$ours" "$peer")")  "
    echo "$entries ${form%% *} $ours" >>"$work/alone.t"
  done
  ours_cmd="\"\$qax\" -o reflow \"\$dir/letter.txt\""
  peer_out="$dir/letter.fmt"
  peer_cmd="fmt -w 75 \"\$dir/letter.txt\""
  pair 20
  line="$line $(ms "$ours") $(ms "$peer") $(printf '%5sx' "$(ratio "$ours" "$peer")")  "
  echo "$entries -o $ours" >>"$work/alone.t"
  rss=""
  for run in "$recoder -m koi-to-dos" "$recoder -e dehyphen" "$qax -o reflow"; do
    rss="$rss $(measure $run "$dir/letter.txt" 2>/dev/null | awk '{ print $3 }')"
  done
  echo "$line$rss"
  rm -rf "$dir"
done
for form in -m -e -o; do
  small=$(awk -v f=$form '$1 == 2 && $2 == f { print $3 }' "$work/alone.t")
  large=$(awk -v f=$form '$1 == 100000 && $2 == f { print $3 }' "$work/alone.t")
  printf '  %s: 100,000 entries / 2 entries %sx\n' "$form" "$(ratio "$large" "$small")"
done

letters=10000
mkdir "$work/letters"
grow "$work/seed.koi" "$work/all.koi" $((letters * 2048))
split -b 2048 -a 5 -d --additional-suffix=.txt "$work/all.koi" "$work/letters/l"
rm "$work/all.koi"

# A fresh copy of the letters for each run, read once and written back so
# that no run pays for the disk or for the writeback of the copy.
fresh() {
  rm -rf "$work/run"
  cp -r "$work/letters" "$work/run"
  cat "$work/run"/* >/dev/null
  sync
}

# Elapsed seconds of one run over fresh letters: elapsed COMMAND
elapsed() {
  fresh
  start=$(date +%s%N)
  sh -c "$1" >/dev/null 2>&1
  echo "$start $(date +%s%N)" | awk '{ printf "%.3f", ($2 - $1) / 1e9 }'
}

echo "$letters letters of 2 KB in one folder, elapsed seconds (routes: medians of 5 rounds taking turns)"
load
for form in "recoder:-m koi-to-dos:iconv -f koi8-r -t cp866 \"\$f\" >\"\$f.ic\"" \
  "QAX_TEXT:-o reflow:fmt -w 75 \"\$f\" >\"\$f.fmt\""; do
  name=${form%%:*}
  rest=${form#*:}
  switches=${rest%%:*}
  peer=${rest#*:}
  [ "$name" = recoder ] && program=$recoder || program=$qax
  ours_loop=$(elapsed "for f in '$work/run'/*.txt; do '$program' $switches \"\$f\"; done")
  peer_loop=$(elapsed "for f in '$work/run'/*.txt; do $peer; done")
  echo "  $name $switches"
  echo "    shell loop            $ours_loop s   ${peer%% *} loop $peer_loop s   ratio $(ratio "$ours_loop" "$peer_loop")x"
  files="find '$work/run' -name '*.txt' -print0 |"
  set -- "one process" "$files xargs -0 '$program' $switches --" \
    "xargs -P $cores -n 10" "$files xargs -0 -P $cores -n 10 '$program' $switches --" \
    "xargs -P $cores -n 100" "$files xargs -0 -P $cores -n 100 '$program' $switches --" \
    "xargs -P $cores -n 1000" "$files xargs -0 -P $cores -n 1000 '$program' $switches --" \
    "parallel -X -j $cores" "$files parallel --will-cite -0 -X -j $cores '$program' $switches --"
  routes=$(($# / 2))
  round=0
  while [ $round -lt 5 ]; do
    i=1
    while [ $i -le $routes ]; do
      eval "command=\${$((2 * i))}"
      elapsed "$command" >>"$work/route$i.t"
      echo >>"$work/route$i.t"
      i=$((i + 1))
    done
    round=$((round + 1))
  done
  load
  one=$(median "$work/route1.t")
  i=1
  while [ $i -le $routes ]; do
    eval "label=\${$((2 * i - 1))}"
    t=$(median "$work/route$i.t")
    printf '    %-21s %s s   one process / this %sx\n' "$label" "$t" "$(ratio "$one" "$t")"
    rm "$work/route$i.t"
    i=$((i + 1))
  done
done

# The file system makes the new entries of one folder one at a time, so the
# cores share out an archive of many folders better than one large folder.
echo "The same letters in $cores folders, recoder -m koi-to-dos (medians of 5 rounds taking turns)"
load
mkdir "$work/spread"
i=0
for f in "$work/letters"/*.txt; do
  folder="$work/spread/area$((i % cores))"
  [ -d "$folder" ] || mkdir "$folder"
  cp "$f" "$folder/"
  i=$((i + 1))
done
spread_fresh() {
  rm -rf "$work/run"
  cp -r "$work/spread" "$work/run"
  sync
}
: >"$work/one.t"
: >"$work/many.t"
round=0
while [ $round -lt 5 ]; do
  for route in one many; do
    spread_fresh
    [ $route = one ] && cores_used="" || cores_used="-P $cores -n 1000"
    start=$(date +%s%N)
    find "$work/run" -name '*.txt' -print0 | xargs -0 $cores_used "$recoder" -m koi-to-dos -- >/dev/null 2>&1
    echo "$start $(date +%s%N)" | awk '{ printf "%.3f\n", ($2 - $1) / 1e9 }' >>"$work/$route.t"
  done
  round=$((round + 1))
done
one=$(median "$work/one.t")
many=$(median "$work/many.t")
printf '    one process %s s   xargs -P %d -n 1000 %s s   one process / this %sx\n' "$one" "$cores" "$many" \
  "$(ratio "$one" "$many")"
rm -rf "$work/spread" "$work/run"

echo "One process over N letters in one folder: long Cyrillic names against 8.3 names"
for n in 1000 3000 10000; do
  rm -rf "$work/long" "$work/short"
  mkdir "$work/long" "$work/short"
  (cd "$work/letters" && ls | head -n $n) | while read -r f; do
    cp "$work/letters/$f" "$work/short/$f"
    cp "$work/letters/$f" "$work/long/письмо номер ${f#l}"
  done
  : >"$work/long.t"
  : >"$work/short.t"
  r=0
  while [ $r -lt 3 ]; do
    for names in long short; do
      rm -f "$work/$names"/*.k_a
      sync
      start=$(date +%s%N)
      find "$work/$names" -name '*.txt' -print0 | xargs -0 "$recoder" -m koi-to-dos -- 2>/dev/null
      echo "$start $(date +%s%N)" | awk '{ printf "%.3f\n", ($2 - $1) / 1e9 }' >>"$work/$names.t"
    done
    r=$((r + 1))
  done
  long=$(median "$work/long.t")
  short=$(median "$work/short.t")
  [ "$n" -eq 1000 ] && long_1000=$long
  echo "  $(printf '%6d' $n) letters  long names $long s  8.3 names $short s  long / 8.3 $(ratio "$long" "$short")x  long / long at 1,000 $(ratio "$long" "$long_1000")x"
done
rm -rf "$work/long" "$work/short" "$work/run" "$work/letters"
