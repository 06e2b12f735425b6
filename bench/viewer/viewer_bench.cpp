// Text viewers on a pseudo-terminal of 80x25, as a user starts them: the
// time from the start to the first screen (the file's first line shown),
// and from the End key to the last page (its last line shown); the median
// of five runs each. The file's first and last lines are the markers
// FIRST_LINE_OF_TEXT and LAST_LINE_OF_TEXT.
// Usage: viewer_bench FILE NAME=PROGRAM... (a PROGRAM named .../less is
// sent "G" for End and "q" to quit, any other the End key and Esc).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct timing {
  double first_screen = 0, last_page = 0;
};

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// One run; a marker that never shows gives a negative time.
timing run_once(const std::string& program, const std::filesystem::path& file) {
  const bool less = std::filesystem::path(program).filename() == "less";
  const std::vector<std::string> environment{"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/nonexistent",
                                             "LESSHISTFILE=-", "LESSCHARSET=koi8-r", "PATH=/usr/bin:/bin"};
  timing t;
  auto start = clock_type::now();
  e2e::pty_session session({program, file.filename().string()}, environment, file.parent_path().string());
  t.first_screen = session.wait_for("FIRST_LINE_OF_TEXT", std::chrono::seconds(60)) ? seconds_since(start) : -1;
  start = clock_type::now();
  session.type(less ? "G" : "\x1bOF");
  t.last_page = session.wait_for("LAST_LINE_OF_TEXT", std::chrono::seconds(60)) ? seconds_since(start) : -1;
  if (std::getenv("VIEWER_BENCH_SHOW")) std::fwrite(session.output().data(), 1, session.output().size(), stderr);
  session.type(less ? "q" : "\x1b");
  session.wait_for_exit(std::chrono::seconds(10));
  return t;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE NAME=PROGRAM...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = std::filesystem::absolute(argv[1]);
  constexpr int runs = 5;
  // Runs of the programs take turns, so that a busy moment of the machine
  // falls on all of them alike.
  std::vector<std::vector<double>> first(argc - 2), last(argc - 2);
  for (int run = 0; run < runs; ++run)
    for (int p = 2; p < argc; ++p) {
      const std::string named = argv[p];
      const timing t = run_once(named.substr(named.find('=') + 1), file);
      first[p - 2].push_back(t.first_screen);
      last[p - 2].push_back(t.last_page);
    }
  for (int p = 2; p < argc; ++p) {
    const std::string named = argv[p];
    std::printf("  %-20s first screen %7.4f s   End to the last page %7.4f s\n",
                named.substr(0, named.find('=')).c_str(), median(first[p - 2]), median(last[p - 2]));
  }
  return 0;
}
