// Text viewers on a pseudo-terminal of 80x25, as a user starts them: the
// time from the start to the first screen (the file's first line shown),
// and from the End key, or from a search typed, to the last line shown;
// the median of five runs each, and the most memory a run held (its peak
// resident set). The file's first and last lines are the markers
// FIRST_LINE_OF_TEXT and LAST_LINE_OF_TEXT; a search looks for a word only
// the last line holds.
// Usage: viewer_bench [--search WORD] FILE NAME=PROGRAM... (a PROGRAM
// named .../less is sent "G" for End and "q" to quit, any other the End
// key and Esc; both get "/WORD" and Enter to search).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct timing {
  double first_screen = 0, last_line = 0;
  long peak_kb = 0;
};

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The peak resident set of a process the system still holds, in KB.
long peak_resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// One run; a marker that never shows gives a negative time.
timing run_once(const std::string& program, const std::filesystem::path& file, const std::string& search) {
  const bool less = std::filesystem::path(program).filename() == "less";
  const std::vector<std::string> environment{"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/nonexistent",
                                             "LESSHISTFILE=-", "LESSCHARSET=koi8-r", "PATH=/usr/bin:/bin"};
  timing t;
  auto start = clock_type::now();
  e2e::pty_session session({program, file.filename().string()}, environment, file.parent_path().string());
  t.first_screen = session.wait_for("FIRST_LINE_OF_TEXT", std::chrono::seconds(60)) ? seconds_since(start) : -1;
  start = clock_type::now();
  session.type(!search.empty() ? "/" + search + "\r" : less ? "G" : "\x1bOF");
  t.last_line = session.wait_for("LAST_LINE_OF_TEXT", std::chrono::seconds(120)) ? seconds_since(start) : -1;
  t.peak_kb = peak_resident_kb(session.pid());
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
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string search;
  if (arguments.size() >= 2 && arguments.front() == "--search") {
    search = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: %s [--search WORD] FILE NAME=PROGRAM...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = std::filesystem::absolute(arguments.front());
  const std::vector<std::string> programs(arguments.begin() + 1, arguments.end());
  constexpr int runs = 5;
  // Runs of the programs take turns, so that a busy moment of the machine
  // falls on all of them alike.
  std::vector<std::vector<double>> first(programs.size()), last(programs.size());
  std::vector<long> peak(programs.size());
  for (int run = 0; run < runs; ++run)
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const timing t = run_once(programs[p].substr(programs[p].find('=') + 1), file, search);
      first[p].push_back(t.first_screen);
      last[p].push_back(t.last_line);
      peak[p] = std::max(peak[p], t.peak_kb);
    }
  for (std::size_t p = 0; p < programs.size(); ++p)
    std::printf("  %-20s first screen %7.4f s   %s %7.4f s   peak RSS %6ld KB\n",
                programs[p].substr(0, programs[p].find('=')).c_str(), median(first[p]),
                search.empty() ? "End to the last page" : "search to the last line", median(last[p]), peak[p]);
  return 0;
}
