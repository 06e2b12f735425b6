#!/bin/sh
# Fails, showing the layout wanted, when a C++ line this work changed is not
# laid out as .clang-format says. Only changed lines are checked: the tree
# was written before the formatter was, and reformatting it whole would
# bury its history. What "this work" is: scripts/work_base.sh. Files not
# yet added to git are not seen; `git add -N FILE` shows them.
set -eu
cd "$(dirname "$0")/.."
command -v git-clang-format-19 >/dev/null || {
  echo "check_format: clang-format-19 is missing (scripts/deps.sh test installs it)" >&2
  exit 1
}
. scripts/work_base.sh
echo "layout of the C++ lines changed since $(git log -1 --format='%h %s' "$base" | cut -c1-60)"
if ! git-clang-format-19 --binary clang-format-19 --extensions cpp,h --diff "$base"; then
  echo "check_format: the lines above are not laid out as .clang-format says;" >&2
  echo "  git clang-format-19 --binary clang-format-19 $(git rev-parse --short "$base")  lays them out so" >&2
  exit 1
fi
