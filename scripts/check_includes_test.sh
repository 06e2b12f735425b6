#!/bin/sh
# The include check against lines planted in a tree of its own: each bad
# line must be reported with the rule it breaks, and a tree of good lines
# must pass. Usage: check_includes_test.sh [CHECKER]
set -eu
checker=${1:-$(dirname "$0")/check_includes.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# RULE (or "ok") | the file that includes | the line.
cases() {
  cat <<'CASES'
internal|recoder/app/run_item.cpp|#include "platform/dos/internal/view.h"
internal|reformatter/screens/file_dialog.cpp|#include <platform/dos/internal/view.h>
quoted-project-header|recoder/app/main_loop.cpp|#include <recoder/core/state.h>
runtime-at-bottom|platform/runtime/streams.cpp|#include "platform/dos/dos.h"
dos-below-screen|platform/dos/exec.cpp|#include "platform/screen/video.h"
platform-knows-no-program|platform/screen/backend.cpp|#include "reformatter/core/program_state.h"
encsniff-runtime-only|encsniff/guess.cpp|#include "platform/dos/dos.h"
core-draws-nothing|recoder/core/slots.cpp|#include "platform/screen/video.h"
core-draws-nothing|reformatter/core/text_job.cpp|#include "platform/screen/console.h"
layers|recoder/core/state.cpp|#include "recoder/file_manager/shared_state.h"
layers|recoder/core/tables.cpp|#include "recoder/screens/preview.h"
layers|reformatter/core/reflow_job.cpp|#include "reformatter/screens/menu_screen.h"
layers|reformatter/screens/menu_screen.cpp|#include "reformatter/app/qax_text.h"
layers|recoder/screens/preview.cpp|#include "recoder/app/recoder_program.h"
layers|recoder/file_manager/panel_view.cpp|#include "recoder/app/recoder_program.h"
programs-apart|reformatter/app/batch.cpp|#include "recoder/core/state.h"
programs-apart|viewer/viewer.cpp|#include "recoder/file_manager/screen_toolkit.h"
host-through-platform|recoder/app/main_loop.cpp|#include <unistd.h>
host-through-platform|viewer/text_rows.cpp|#include <ncursesw/curses.h>
host-through-platform|recoder/core/text_file.cpp|#include <spawn.h>
host-through-platform|encsniff/recoding.cpp|#include <iconv.h>
host-through-platform|reformatter/app/qax_text.cpp|#include <dlfcn.h>
host-through-platform|reformatter/core/raw_line.cpp|#include <signal.h>
host-through-platform|newtool/newtool.cpp|#include <sys/mman.h>
test-support|recoder/core/slots.cpp|#include "tests/support/scratch_directory.h"
rooted-path|recoder/core/slots.cpp|#include "../../platform/dos/internal/view.h"
rooted-path|recoder/core/slots.cpp|#include "state.h"
internal|newtool/newtool.cpp|#include "platform/screen/internal/keys.h"
ok|recoder/screens/preview.cpp|#include "recoder/file_manager/screen_toolkit.h"
ok|recoder/app/main_loop.cpp|#include "recoder/screens/preview.h"
ok|recoder/file_manager/panel_view.cpp|#include "recoder/file_manager/internal/panel_view.h"
ok|reformatter/screens/job_screen.cpp|#include "reformatter/core/job_display.h"
ok|reformatter/screens/job_screen.cpp|#include "platform/screen/video.h"
ok|reformatter/core/text_job.cpp|#include "platform/dos/dos.h"
ok|recoder/core/internal/edit_scan.h|#include <emmintrin.h>
ok|encsniff/guess.cpp|#  include   <cstdint>
ok|viewer/viewer.cpp|#include <string_view> // the lines shown
ok|platform/dos/exec.cpp|#include <spawn.h>
ok|recoder/core/slots_test.cpp|#include <unistd.h>
ok|reformatter/core/jobs_test_support.h|#include "tests/support/scratch_directory.h"
ok|fuzz/recoder_preview_fuzz.cpp|#include "recoder/screens/preview.h"
ok|bench/recoder/recoder_pass_bench.cpp|#include "recoder/core/slots.h"
CASES
}

# Plants each case of kind `$1` (bad or good) in the tree `$2`, one line
# of its file each, and lists "FILE:LINE RULE" for the bad ones.
plant() {
  cases | while IFS='|' read -r rule file text; do
    if { [ "$1" = bad ] && [ "$rule" = ok ]; } || { [ "$1" = good ] && [ "$rule" != ok ]; }; then continue; fi
    mkdir -p "$2/$(dirname "$file")"
    printf '%s\n' "$text" >>"$2/$file"
    [ "$1" = good ] || echo "$file:$(wc -l <"$2/$file" | tr -d ' ') $rule"
  done
}

failed=0
# The top-level folders of the suite's tree, so that a header is the tree's
# by its first folder whether or not a case sits in it.
for tree in "$work/bad" "$work/good"; do
  for folder in platform encsniff reformatter recoder viewer tests fuzz bench; do mkdir -p "$tree/$folder"; done
done
plant bad "$work/bad" >"$work/expected"
if sh "$checker" "$work/bad" >"$work/reported"; then
  echo "the checker passed a tree of bad lines"
  failed=1
fi
while read -r place rule; do
  if ! grep -q "^$place: .*\[$rule\]\$" "$work/reported"; then
    echo "not reported as $rule: $place: $(sed -n "${place##*:}p" "$work/bad/${place%:*}")"
    failed=1
  fi
done <"$work/expected"

plant good "$work/good" >/dev/null
if ! sh "$checker" "$work/good" >"$work/reported"; then
  echo "good lines refused:"
  cat "$work/reported"
  failed=1
fi
exit $failed
