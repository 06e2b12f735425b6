#!/bin/sh
# The recoder's recoding pass on 100 MB texts, headless: every table mode
# next to a plain 64 KB read-table-write loop and to iconv, the line-end
# modes next to dos2unix and unix2dos, "=hh" next to a table mode on the
# same file; prints the ratios of one run (elapsed and CPU time) and the
# peak memory, which stays the same for 1 MB and 100 MB.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets recoder_pass_bench recoder_plain_loop
pass=$build/bench/recoder_pass_bench
plain=$build/bench/recoder_plain_loop

if ! command -v dos2unix >/dev/null || ! command -v unix2dos >/dev/null; then
  echo "installing dos2unix for the line-end peers"
  apt-get install -y dos2unix >/dev/null 2>&1 || sudo apt-get install -y dos2unix >/dev/null
fi

. "$(dirname "$0")/../large_text_steps.sh"

# Russian prose with ASCII punctuation and no Ё, which the recoder carries
# as pseudographics where iconv uses the code page's own Ё, so that every
# tool's output can be compared byte for byte.
cat >"$work/seed.txt" <<'TEXT'
Съешь же еще этих мягких французских булок, да выпей чаю. В чащах юга жил бы
цитрус? Да, но фальшивый экземпляр! Широкая электрификация южных губерний даст
мощный толчок подъему сельского хозяйства. Любя, съешь щипцы, - вздохнет мэр, -
кайф жгуч. Эх, чужак, общий съем цен шляп (юфть) - вдрызг!
TEXT
iconv -f utf-8 -t cp866 "$work/seed.txt" >"$work/seed.unix"
grow "$work/seed.unix" "$work/alt.txt" 104857600
# File names of 8.3, so that each output is found under its DOS name.
iconv -f cp866 -t koi8-r "$work/alt.txt" >"$work/koi8-r.txt"
iconv -f cp866 -t cp1251 "$work/alt.txt" >"$work/cp1251.txt"
iconv -f cp866 -t iso-8859-5 "$work/alt.txt" >"$work/iso.txt"
unix2dos -q -n "$work/alt.txt" "$work/crlf.txt"
# Quoted-printable style: every letter of the upper half as =HH.
perl -pe 's/([\x80-\xff=])/sprintf("=%02X", ord $1)/ge' "$work/alt.txt" >"$work/mail.txt"

warm() { cat "$@" >/dev/null; }

# The pass names its output by the text's DOS name: upper case, with the
# mode's extension.
output_of() { find "$work" -maxdepth 1 -iname "$1"; }

# Compares an output with its peer's and removes both.
same() {
  cmp -s "$1" "$2" || echo "warning: $(basename "$1") differs from $(basename "$2")"
  rm -f "$1" "$2"
}

echo "100 MB texts, one run: elapsed s, CPU s, peak KB; ratios are elapsed times"
warm "$work/koi8-r.txt"
plain_run=$(measure "$plain" "$work/koi8-r.txt" "$work/plain.out")
echo "  plain 64 KB loop (koi8-r -> cp866)    $plain_run"
plain_s=${plain_run%% *}

# mode, input, iconv from, iconv to (empty: no peer), extension.
table_mode() {
  warm "$work/$2"
  ours=$(measure "$pass" "$1" "$work/$2")
  line="  mode $1 ($2)"
  out=$(output_of "${2%.txt}$5")
  if [ -n "$3" ]; then
    peer=$(measure sh -c "iconv -f $3 -t $4 '$work/$2' >'$work/peer.out'")
    same "$out" "$work/peer.out"
    echo "$line $ours | iconv $peer" | awk -v plain="$plain_s" '{
      printf "%-28s %s %s %s  iconv %s %s %s   to plain %.2f (goal <= 1.3), iconv slower %.1fx (goal >= 3)\n",
             $1 " " $2 " " $3, $4, $5, $6, $9, $10, $11, $4 / plain, $9 / $4 }'
  else
    rm -f "$out"
    echo "$line $ours" | awk -v plain="$plain_s" '{
      printf "%-28s %s %s %s   to plain %.2f (goal <= 1.3)\n", $1 " " $2 " " $3, $4, $5, $6, $4 / plain }'
  fi
}
table_mode 2 alt.txt cp866 koi8-r .a_k
table_mode 3 alt.txt cp866 cp1251 .a_w
table_mode 4 alt.txt cp866 iso-8859-5 .a_i
table_mode 5 koi8-r.txt koi8-r cp866 .k_a
table_mode 6 cp1251.txt cp1251 cp866 .w_a
table_mode 7 iso.txt iso-8859-5 cp866 .i_a
table_mode 10 alt.txt "" "" .e_a
table_mode 12 koi8-r.txt "" "" .u_c

# mode, input, peer command, extension.
line_mode() {
  warm "$work/$2"
  ours=$(measure "$pass" "$1" "$work/$2")
  peer=$(measure $3 -q -n "$work/$2" "$work/peer.out")
  same "$(output_of "${2%.txt}$4")" "$work/peer.out"
  echo "  mode $1 ($2) $ours | $3 $peer" | awk '{
    printf "%-28s %s %s %s  %s %s %s %s   peer slower %.1fx (goal >= 3)\n",
           $1 " " $2 " " $3, $4, $5, $6, $8, $9, $10, $11, $9 / $4 }'
}
line_mode 8 crlf.txt dos2unix .d_u
line_mode 9 alt.txt unix2dos .u_d

warm "$work/mail.txt"
hex=$(measure "$pass" 11 "$work/mail.txt")
cp "$work/alt.txt" "$work/alt.copy"
same "$(output_of mail.h_t)" "$work/alt.copy"
table=$(measure "$pass" 5 "$work/mail.txt")
rm -f "$(output_of mail.k_a)"
echo "  mode 11 (mail.txt) $hex | $table" | awk '{
  printf "%-28s %s %s %s  mode 5 on it %s %s %s   to the table mode %.2f (goal <= 1.5)\n",
         $1 " " $2 " " $3, $4, $5, $6, $8, $9, $10, $4 / $8 }'

head -c 1048576 "$work/koi8-r.txt" >"$work/small.txt"
small=$(measure "$pass" 5 "$work/small.txt")
big=$(measure "$pass" 5 "$work/koi8-r.txt")
echo "peak KB of mode 5: 1 MB ${small##* }, 100 MB ${big##* }"
