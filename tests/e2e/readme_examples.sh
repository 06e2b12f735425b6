#!/bin/sh
# Runs every example of the README that begins with "$ " as a user types
# it at a terminal: each in a fresh folder holding the sample letters, with
# the built programs on the PATH (and under build/ as the README names
# them there), and compares what the terminal shows with the lines the
# README gives after the commands.
#   readme_examples.sh README SAMPLES QAX_TEXT RECODER WPVIEW.EXE ENCSNIFF
set -eu
readme=$1 samples=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/readme examples XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM

mkdir -p "$scratch/bin" "$scratch/build/reformatter/app" "$scratch/build/recoder/app" "$scratch/build/encsniff"
for place in bin/QAX_TEXT:"$3" bin/recoder:"$4" bin/WPVIEW.EXE:"$5" bin/encsniff:"$6" \
             build/reformatter/app/QAX_TEXT:"$3" build/recoder/app/recoder:"$4" \
             build/recoder/app/WPVIEW.EXE:"$5" build/encsniff/encsniff:"$6"; do
  ln -s "${place#*:}" "$scratch/${place%%:*}"
done

# Each example into NUMBER.commands and NUMBER.expected, with the line of
# the README it starts on in NUMBER.line.
awk -v out="$scratch/" '
  /^    \$ / && !in_example { in_example = 1; n++; print FNR > (out n ".line"); printf "" > (out n ".expected") }
  in_example && !/^    / { in_example = 0 }
  in_example && /^    \$ / { print substr($0, 7) > (out n ".commands"); next }
  in_example { print substr($0, 5) > (out n ".expected") }
' "$readme"

failed=0 passed=0
for commands in "$scratch"/*.commands; do
  example=${commands%.commands}
  folder="$example.folder"
  mkdir "$folder"
  cp "$samples"/letter.* "$folder/"
  ln -s "$scratch/build" "$folder/build"
  (cd "$folder" && env -i PATH="$scratch/bin:/usr/bin:/bin" HOME="$folder" LC_ALL=C.UTF-8 TERM=xterm \
     script -qec "sh '$commands'" /dev/null </dev/null) | tr -d '\r' >"$example.shown"
  if diff -u "$example.expected" "$example.shown" >"$example.diff"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "README.md:$(cat "$example.line"): the example shows something else:"
    cat "$example.diff"
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
