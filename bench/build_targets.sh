# Sourced by the benchmark scripts: sets root and build (BUILD_DIR, or the
# suite's own build/) and builds the targets named, quietly unless the build
# fails. The benchmarks are built with the tests, so the build is
# configured with them.
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}

build_targets() {
  log=$(mktemp)
  if ! { cmake -S "$root" -B "$build" -DBUILD_TESTING=ON && cmake --build "$build" --target "$@" -j2; } >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}
