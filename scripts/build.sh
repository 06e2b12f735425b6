#!/bin/sh
# Builds the four programs and the data files they need into build/, and
# nothing else (the test script builds the tests, fuzz targets and
# benchmarks). Extra arguments go to CMake's configure step.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/deps.sh" build
# A fresh build/ needs no googletest; one the test script has configured
# keeps its tests.
testing=""
[ -f "$build/CMakeCache.txt" ] || testing="-DBUILD_TESTING=OFF"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${testing:+"$testing"} "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target QAX_TEXT recoder wpview encsniff
