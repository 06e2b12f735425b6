# The commit this work started from, for the checks that look only at what
# a piece of work changed (check_format.sh, check_commits.sh); sourced, it
# sets $base:
#   WORK_BASE, when set (a commit, branch or tag);
#   else where HEAD left main (origin/main, then main), so that a branch is
#   checked for all it adds and main itself only for what is uncommitted;
#   else the commit before HEAD, as on a clean clone of one branch;
#   else HEAD itself (a shallow clone of one commit).
# Outside a git work tree (a copy of the sources) there is nothing to check.
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git work tree: no changes to check"
  exit 0
fi
head_left_main() {
  for ref in origin/main main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      git merge-base HEAD "$ref" && return 0
    fi
  done
  return 1
}
if [ -n "${WORK_BASE:-}" ]; then
  base=$(git rev-parse --verify "$WORK_BASE^{commit}")
elif ! base=$(head_left_main); then
  base=$(git rev-parse -q --verify 'HEAD^' || git rev-parse --verify HEAD)
fi
