#!/bin/sh
# The main job: builds the suite (installing what a fresh machine lacks) and
# starts QAX_TEXT on a copy of the sample KOI8-R letter, so that the sample
# in the repository stays as it is.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
scratch=$(mktemp -d)
cp "$root/samples/letter.koi" "$scratch/LETTER.KOI"
echo "Working on a copy: $scratch/LETTER.KOI"
cd "$scratch"
status=0
"$root/build/reformatter/app/QAX_TEXT" LETTER.KOI || status=$?
echo "The copy and its backup are in $scratch"
exit $status
