#!/bin/sh
# Builds QAX_TEXT and the menu benchmark and runs it once on a short text in
# a scratch folder: the median time from a key to the redrawn highlight, and
# the CPU time and wake-ups a second of the waving flag while idle.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets QAX_TEXT menu_keys_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'A short text for the menu\r\nto show in its preview.\r\n' >"$work/TEXT.TXT"
"$build/bench/menu_keys_bench" "$build/reformatter/app/QAX_TEXT" "$work"
