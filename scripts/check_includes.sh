#!/bin/sh
# Fails, naming each offending line and the rule it breaks, when a source
# file includes a header its room may not; ARCHITECTURE.md gives the rooms
# and why the arrows point the way they do. Run from anywhere; the tree
# checked is the one this script sits in, or the folder given.
#
# Every top-level folder is read (but the build folders): one that is not
# the platform, the tests, the fuzz targets or the benchmarks is a program,
# so a new folder starts under the strictest rules.
set -eu
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ -n "${folders% }" ] || exit 0
# shellcheck disable=SC2086 # one argument per folder, none with a blank
find $folders -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' -o -name '*.c' \) -print0 |
  LC_ALL=C sort -z |
  xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include' |
  awk -v folders="$folders" '
    BEGIN {
      n = split(folders, list, " ")
      for (i = 1; i <= n; ++i) top[list[i]] = 1
      # What a program may include of the host: the C and C++ standard
      # libraries (signal.h but in its C++ form, since the C header is
      # where the host'"'"'s signal calls live) and the compiler'"'"'s own
      # vector intrinsics. Anything else is reached through the platform.
      split("algorithm any array atomic barrier bit bitset charconv chrono compare complex " \
            "concepts condition_variable coroutine deque exception execution filesystem format " \
            "forward_list fstream functional future initializer_list iomanip ios iosfwd iostream " \
            "istream iterator latch limits list locale map memory memory_resource mutex new " \
            "numbers numeric optional ostream queue random ranges ratio regex scoped_allocator " \
            "semaphore set shared_mutex source_location span sstream stack stdexcept stop_token " \
            "streambuf string string_view syncstream system_error thread tuple type_traits " \
            "typeindex typeinfo unordered_map unordered_set utility valarray variant vector " \
            "version cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath " \
            "csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar " \
            "cwctype assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h " \
            "limits.h locale.h math.h setjmp.h stdalign.h stdarg.h stdatomic.h stdbool.h " \
            "stddef.h stdint.h stdio.h stdlib.h stdnoreturn.h string.h tgmath.h threads.h " \
            "time.h uchar.h wchar.h wctype.h", names, " ")
      for (i in names) standard[names[i]] = 1
    }
    # The program a file belongs to by its top-level folder, or "" for the
    # platform, the tests, the fuzz targets and the benchmarks.
    function program(path,    folder) {
      folder = path; sub(/\/.*/, "", folder)
      if (folder == path || folder ~ /^(platform|tests|fuzz|bench)$/) return ""
      if (folder == "reformatter") return "QAX_TEXT"
      if (folder == "viewer") return "WPVIEW.EXE"
      return folder
    }
    # Where a file stands in its program: app uses screens, screens use the
    # file manager (the recoder'"'"'s toolkit) and core, never the other way;
    # 0 for what stands outside the layers.
    function layer(path,    part) {
      part = path; sub(/^[^\/]*\//, "", part); sub(/\/.*/, "", part)
      if (part == "core") return 1
      if (part == "file_manager") return 2
      if (part == "screens") return 3
      if (part == "app") return 4
      return 0
    }
    function folder_of(path,    f) { f = path; sub(/\/[^\/]*$/, "", f); return f }
    function under(path, room) { return index(path, room "/") == 1 }
    function test_only(path) { return path ~ /(_test\.cpp|_test_support\.h)$/ }
    function forbid(rule, why) {
      printf "%s:%s: #include %s: %s [%s]\n", file, line, header, why, rule
      failed = 1
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      header = substr(rest, length(line) + 2)
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", header)
      if (header ~ /^</) sub(/>.*/, ">", header)
      else if (header ~ /^"/) header = "\"" substr(header, 2, index(substr(header, 2), "\"")) 
      name = substr(header, 2, length(header) - 2)
      first = name; sub(/\/.*/, "", first)
      ours = (first != name && first in top)

      if (header ~ /^</ && !ours) {
        if (program(file) != "" && !test_only(file) && !(name in standard) &&
            name !~ /^([a-z0-9]*intrin\.h|arm_neon\.h)$/)
          forbid("host-through-platform", "a program reaches the host only through platform/")
        next
      }
      if (header ~ /^</)
        forbid("quoted-project-header", "a header of the tree is included in quotes")
      else if (!ours || name ~ /(^|\/)\.\.(\/|$)/) {
        forbid("rooted-path", "a header of the tree is named by its path from the top")
        next
      }

      if (name ~ /\/internal\//) {
        room = name; sub(/\/internal\/.*/, "", room)
        if (!under(file, room)) forbid("internal", "private to " room "/")
      }
      if (under(file, "platform/runtime") && under(name, "platform") &&
          !under(name, "platform/runtime"))
        forbid("runtime-at-bottom", "the run-time sits below the DOS view and the screen")
      if (under(file, "platform/dos") && under(name, "platform/screen"))
        forbid("dos-below-screen", "the DOS view sits below the screen")
      if (under(file, "platform") && program(name) != "")
        forbid("platform-knows-no-program", "the platform serves the programs and knows none of them")
      if (under(name, "tests") && !test_only(file) &&
          !under(file, "tests") && !under(file, "fuzz") && !under(file, "bench"))
        forbid("test-support", "test support is for tests, fuzz targets and benchmarks alone")
      if (under(file, "encsniff") && under(name, "platform") &&
          !under(name, "platform/runtime"))
        forbid("encsniff-runtime-only", "encsniff is a filter: it uses the run-time room alone")
      if (program(file) != "" && layer(file) == 1 && under(name, "platform/screen"))
        forbid("core-draws-nothing", "a program'"'"'s core never draws: its screens do")
      if (program(file) != "" && program(file) == program(name) &&
          layer(file) > 0 && layer(name) > layer(file))
        forbid("layers", folder_of(file) " sits below " folder_of(name) ": app uses screens, screens use core")
      if (program(file) != "" && program(name) != "" && program(file) != program(name))
        forbid("programs-apart", program(file) " includes a header of " program(name))
    }
    END { exit failed }
  '
