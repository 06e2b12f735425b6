#!/bin/sh
# Fails, naming each, when a commit of this work has a subject over 72
# characters or no body to say why. Merges are left alone: git writes their
# subjects. What "this work" is: scripts/work_base.sh.
set -eu
cd "$(dirname "$0")/.."
. scripts/work_base.sh
echo "messages of the commits since $(git log -1 --format='%h %s' "$base" | cut -c1-60)"
failed=0
for commit in $(git rev-list --no-merges "$base..HEAD"); do
  subject=$(git log -1 --format=%s "$commit")
  length=$(printf '%s' "$subject" | LC_ALL=C.UTF-8 wc -m)
  if [ "$length" -gt 72 ]; then
    echo "$(git rev-parse --short "$commit"): a subject of $length characters: $subject"
    failed=1
  fi
  if ! git log -1 --format=%b "$commit" | grep -q '[^[:space:]]'; then
    echo "$(git rev-parse --short "$commit"): no body to say why: $subject"
    failed=1
  fi
done
exit $failed
