#!/bin/sh
# Fresh-machine test run: installs what is missing, builds, runs every test.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
