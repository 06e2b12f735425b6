#!/bin/sh
# The recoder's line-end, "=hh" and hyphen-removing passes, each against
# the least its work costs (a plain 64 KB read+write copy of the same
# input, dd) and against the tool a user would pick instead; and WPVIEW.EXE
# against less on 100 MB and 5 GB. Prints one table of one run: medians of
# paired interleaved runs, elapsed seconds.
#
# BEFORE=DIR also times the programs of an earlier build in the same run,
# interleaved with these (DIR holds recoder_pass_bench, recoder_edit_bench
# and WPVIEW.EXE, as copied from its build tree), so that before and after
# come from one machine at one time.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets recoder_pass_bench recoder_edit_bench viewer_bench wpview
. "$(dirname "$0")/../large_text_steps.sh"
rounds=7

# The prose recoder_edit.sh grows, with LF line ends.
prose_seed >"$work/seed.unix"
grow "$work/seed.unix" "$work/unix.txt" 104857600
perl -pe 's/\n/\r\n/' "$work/unix.txt" >"$work/dos.txt"
# Quoted-printable style: every byte of the upper half and "=" as =HH.
perl -pe 's/([\x80-\xff=])/sprintf("=%02X", ord $1)/ge' "$work/unix.txt" >"$work/mail.txt"
printf '1 - 2\n' >"$work/t.tbl"
# The inputs just written go to disk now, not during the first row.
sync

# Elapsed seconds of one run of a command. Each run starts with nothing
# left to write back: the outputs of the runs before would otherwise be
# written back during it, and slow down whichever run that happens in.
seconds() {
  sync
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  echo "$start $(date +%s%N)" | awk '{ printf "%.4f", ($2 - $1) / 1e9 }'
}
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

copy() { dd if="$1" of="$work/copy.out" bs=64K status=none; }
pass() { "$1/recoder_pass_bench" "$2" "$3"; }
qp_decode() { python3 -c 'import binascii, sys; sys.stdout.buffer.write(binascii.a2b_qp(open(sys.argv[1], "rb").read()))' "$1" >"$work/peer.out"; }
crlf_to_lf() { tr -d '\r' <"$1" >"$work/peer.out"; }
lf_to_crlf() { perl -pe 's/(?<!\r)\n/\r\n/' "$1" >"$work/peer.out"; }
# Hyphens at line ends after a letter go with the line end, and every
# other line end inside a paragraph becomes a blank, as correction 10 does.
unhyphen() {
  perl -0777 -pe 's/(?<=\w)-\r?\n(?=\S)//g; s/(?<=[^\r\n])\r?\n(?=\S)/ /g' "$1" >"$work/peer.out"
}

after=$build/bench
before=${BEFORE:-}

# A row: its name, the input, then the passes' command and the peer's,
# each taking the input last; the floor is the copy of the same input.
row() {
  name=$1 input=$2 ours=$3 peer=$4 peer_name=$5
  cat "$input" >/dev/null
  floor_t="" after_t="" before_t="" peer_t=""
  for _ in $(seq $rounds); do
    floor_t="$floor_t $(seconds copy "$input")"
    after_t="$after_t $(seconds $ours "$after" "$input")"
    [ -z "$before" ] || before_t="$before_t $(seconds $ours "$before" "$input")"
    peer_t="$peer_t $(seconds $peer "$input")"
  done
  f=$(echo "$floor_t" | median) a=$(echo "$after_t" | median) p=$(echo "$peer_t" | median)
  b=$([ -z "$before" ] && echo 0 || echo "$before_t" | median)
  printf '%s\n' "$name $f $b $a $p $peer_name" | awk '{
    before = $3 > 0 ? sprintf("before %.3f (%.2fx)  ", $3, $3 / $2) : ""
    printf "  %-14s copy %.3f  %safter %.3f (%.2fx)  %s %.3f (%.2fx of ours)\n",
           $1, $2, before, $4, $4 / $2, $6, $5, $5 / $4 }'
  rm -f "$work/copy.out" "$work/peer.out"
}

d2u() { pass "$1" 8 "$2"; }
u2d() { pass "$1" 9 "$2"; }
hh() { pass "$1" 11 "$2"; }

echo "Medians of $rounds paired runs, elapsed seconds; (x) is the ratio to the copy of the same input."
echo "Goals: DOS<->UNIX <= 1.3x, \"=hh\" <= 1.5x, correction 10 <= 1.5x the copy."
row "DOS->UNIX" "$work/dos.txt" d2u crlf_to_lf "tr_-d_'\\r'"
row "UNIX->DOS" "$work/unix.txt" u2d lf_to_crlf "perl_-p"
row "\"=hh\"" "$work/mail.txt" hh qp_decode "python_a2b_qp"

# Correction 10 replaces its text, so the edit benchmark times it on a
# fresh copy each run, taking turns with its own settled copy loop (the
# floor of this row: medians of its paired runs); perl reads the same text.
edit_ratio() {
  out=$("$1/recoder_edit_bench" "$work/edit/text.txt" "$work/t.tbl" 10)
  echo "$out" | awk '/^correction 10 / { printf "%.3f %.3f", $7, $3 }'
}
mkdir -p "$work/edit"
cp "$work/dos.txt" "$work/edit/text.txt"
e_after=$(edit_ratio "$after")
e_before=$([ -z "$before" ] && echo "0 0" || edit_ratio "$before")
cat "$work/dos.txt" >/dev/null
perl_t=""
for _ in $(seq 3); do perl_t="$perl_t $(seconds unhyphen "$work/dos.txt")"; done
echo "$e_after $e_before $(echo "$perl_t" | median)" | awk '{
  before = $4 > 0 ? sprintf("before %.3f (%.2fx)  ", $4, $4 / $3) : ""
  printf "  %-14s copy %.3f  %safter %.3f (%.2fx)  perl_-0777 %.3f (%.2fx of ours)\n",
         "correction 10", $1, before, $2, $2 / $1, $5, $5 / $2 }'
rm -rf "$work/edit" "$work/dos.txt" "$work/mail.txt"

# The viewer's files: 100 MB of text, and 5 GB of which all but 2 MB is a
# hole (a sparse file, the same to the viewer as zeros on disk).
{ echo FIRST_LINE_OF_TEXT; cat "$work/unix.txt"; echo LAST_LINE_OF_TEXT; } >"$work/v100.txt"
{ echo FIRST_LINE_OF_TEXT; head -c 1000000 "$work/unix.txt"; } >"$work/v5g.txt"
truncate -s 5000000000 "$work/v5g.txt"
{ echo; head -c 1000000 "$work/unix.txt"; echo; echo LAST_LINE_OF_TEXT; } >>"$work/v5g.txt"
viewers="after=$build/recoder/app/WPVIEW.EXE"
[ -z "$before" ] || viewers="$viewers before=$before/WPVIEW.EXE"
echo "WPVIEW.EXE (goal: first screen < 0.05 s on any size, End on 5 GB within 1 s) beside less:"
for file in v100.txt v5g.txt; do
  echo " $file"
  # shellcheck disable=SC2086
  "$build/bench/viewer_bench" "$work/$file" $viewers less=/usr/bin/less
done
