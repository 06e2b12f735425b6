#!/bin/sh
# Fails, naming each offending line, when a source file includes a header its
# room may not; ARCHITECTURE.md gives the rooms and why the arrows point the
# way they do. Run from anywhere; the tree checked is the one this script
# sits in, or the folder given.
set -eu
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
find platform encsniff reformatter recoder viewer tests bench fuzz \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort |
  xargs grep -Hn '^[[:space:]]*#[[:space:]]*include' |
  awk '
    # The program a file belongs to; the file manager is the recoder'"'"'s.
    function program(path) {
      if (path ~ /^encsniff\//) return "encsniff"
      if (path ~ /^reformatter\//) return "QAX_TEXT"
      if (path ~ /^recoder\//) return "recoder"
      if (path ~ /^viewer\//) return "WPVIEW.EXE"
      return ""
    }
    function under(path, room) { return index(path, room "/") == 1 }
    function test_only(path) { return path ~ /(_test\.cpp|_test_support\.h)$/ }
    function forbid(why) {
      printf "%s:%s: #include %s: %s\n", file, line, header, why
      failed = 1
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      header = substr(rest, length(line) + 2)
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", header)
      sub(/[[:space:]].*/, "", header)
      name = substr(header, 2, length(header) - 2)

      if (header ~ /^</) {
        # Above the platform the host is reached through it alone.
        if (program(file) != "" && !test_only(file) &&
            name ~ /^(unistd|fcntl|dirent|termios|langinfo|pwd|grp|poll|pty|signal|curses|ncurses|ncursesw\/.*|term|sys\/.*)\.h$/)
          forbid("a program reaches the host only through platform/")
        next
      }

      if (name ~ /\/internal\//) {
        room = name; sub(/\/internal\/.*/, "", room)
        if (!under(file, room)) forbid("private to " room "/")
      }
      if (under(file, "platform/runtime") && under(name, "platform") &&
          !under(name, "platform/runtime"))
        forbid("the run-time sits below the DOS view and the screen")
      if (under(file, "platform/dos") && under(name, "platform/screen"))
        forbid("the DOS view sits below the screen")
      if (under(file, "platform") && program(name) != "")
        forbid("the platform serves the programs and knows none of them")
      if (under(name, "tests") && !test_only(file) &&
          !under(file, "tests") && !under(file, "fuzz") && !under(file, "bench"))
        forbid("test support is for tests, fuzz targets and benchmarks alone")
      if (under(file, "encsniff") && under(name, "platform") &&
          !under(name, "platform/runtime"))
        forbid("encsniff is a filter: it uses the run-time room alone")
      if (under(file, "recoder/core") &&
          (under(name, "platform/screen") || under(name, "recoder/file_manager") ||
           under(name, "recoder/screens") || under(name, "recoder/app")))
        forbid("the recoder'"'"'s core works without a screen")
      if (program(file) != "" && program(name) != "" && program(file) != program(name))
        forbid(program(file) " includes a header of " program(name))
    }
    END { exit failed }
  '
