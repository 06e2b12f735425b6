# Sourced by the benchmarks that time passes over large texts: work, a
# scratch folder removed on any exit, and the steps they share in it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Repeats a seed file to exactly SIZE bytes: grow SEED OUT SIZE.
grow() {
  cp "$1" "$work/grow"
  while [ "$(wc -c <"$work/grow")" -lt "$3" ]; do
    cat "$work/grow" "$work/grow" >"$work/grow.next" && mv "$work/grow.next" "$work/grow"
  done
  head -c "$3" "$work/grow" >"$2" && rm "$work/grow"
}

# Elapsed seconds, CPU seconds (user + system) and peak memory in KB.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@"
  awk '{ printf "%.3f %.3f %d", $1, $2 + $3, $4 }' "$work/time"
}
