#!/bin/sh
# The main job: builds the programs (installing what a fresh machine lacks)
# and starts one on a copy of the sample KOI8-R letter, so that the sample
# in the repository stays as it is. The program is QAX_TEXT unless named:
# ./scripts/start.sh recoder
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-QAX_TEXT}
case "$program" in
  QAX_TEXT) binary="$root/build/reformatter/app/QAX_TEXT"; leaves="its backup" ;;
  recoder) binary="$root/build/recoder/app/recoder"; leaves="what the recoder wrote" ;;
  *) echo "usage: $0 [QAX_TEXT|recoder]" >&2; exit 2 ;;
esac
"$root/scripts/build.sh"
scratch=$(mktemp -d)
cp "$root/samples/letter.koi" "$scratch/LETTER.KOI"
echo "Working on a copy: $scratch/LETTER.KOI"
cd "$scratch"
status=0
"$binary" LETTER.KOI || status=$?
echo "The copy and $leaves are in $scratch"
exit $status
