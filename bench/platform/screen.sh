#!/bin/sh
# Builds the screen-memory benchmark and runs it in a detached 80x25 tmux
# pane, so that the terminal backend draws to a real terminal; prints the
# ratio of one run.
set -e
. "$(dirname "$0")/../build_targets.sh"
build_targets screen_bench

result=$(mktemp)
socket=bench-screen-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -f "$result"' EXIT
LANG=C.UTF-8 tmux -u -f /dev/null -L "$socket" start-server \; \
  set-option -g default-terminal tmux-256color \; \
  new-session -d -x 80 -y 25 -e LANG=C.UTF-8 "$build/bench/screen_bench" "$result"
tries=0
while [ ! -s "$result" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ]; then
    echo "screen benchmark did not finish" >&2
    exit 1
  fi
  sleep 0.1
done
cat "$result"
