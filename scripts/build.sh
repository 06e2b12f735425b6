#!/bin/sh
# Configures and builds the whole suite into build/; extra arguments go to
# CMake's configure step (the test script adds -DSUITE_WERROR=ON).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
