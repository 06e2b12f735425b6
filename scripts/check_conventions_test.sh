#!/bin/sh
# The layout and commit checks in a repository of their own: main itself
# passes however its old lines are laid out, a branch is held to the layout
# on the lines it changes only, and its commits to a subject of 72
# characters (not bytes) and a body.
set -eu
source_root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.org
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.org
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
unset WORK_BASE

failed=0
expect() {  # pass|fail CHECK WHAT
  if sh "scripts/$2.sh" >"$work/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$1" ]; then
    echo "$2: expected to $1 but did not: $3"
    sed 's/^/  | /' "$work/out"
    failed=1
  fi
}
commit() { git commit -q -a -m "$1" -m "${2:-So that the test has a body.}"; }

cd "$work"
git init -q -b main repo && cd repo
mkdir scripts
cp "$source_root/.clang-format" .
cp "$source_root/scripts/work_base.sh" "$source_root/scripts/check_format.sh" \
  "$source_root/scripts/check_commits.sh" scripts/
printf 'int  laid_out_by_hand( int x ) { return x; }\n\nint kept(int x) { return x; }\n' >old.cpp
git add -A && git commit -q -m "A start" && git commit -q --allow-empty -m "With no body"
expect pass check_format "main with its old layout"
expect pass check_commits "main with its old commits"

git checkout -q -b work
printf 'int  laid_out_by_hand( int x ) { return x; }\n\nint kept(int y) { return y; }\n' >old.cpp
expect pass check_format "a changed line laid out, an old one left as it was"
printf 'int  laid_out_by_hand( int x ) { return x; }\n\nint kept(int  y) { return y; }\n' >old.cpp
expect fail check_format "a changed line not laid out, before it is committed"
commit "Change a line without laying it out"
expect fail check_format "a changed line not laid out, committed"
git reset -q --hard HEAD^

printf 'int  laid_out_by_hand( int x ) { return x; }\n\nint kept(int z) { return z; }\n' >old.cpp
commit "$(printf 'Ё%.0s' $(seq 72))"
expect pass check_commits "a subject of 72 Cyrillic letters"
printf 'int  laid_out_by_hand( int x ) { return x; }\n\nint kept(int w) { return w; }\n' >old.cpp
commit "$(printf 'a%.0s' $(seq 73))"
expect fail check_commits "a subject of 73 characters"
git reset -q --hard HEAD^
git commit -q --allow-empty -m "A subject alone"
expect fail check_commits "a commit without a body"
exit $failed
