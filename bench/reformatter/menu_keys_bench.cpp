// QAX_TEXT's menu on a terminal of its own: how soon a key shows on the
// screen while the flag waves (Down and Up between the first two items, the
// time from the key's bytes to the redrawn highlight's, median of 50), and
// what the waving costs while nobody types (CPU time and the wake-ups of
// all its threads over 10 s).
//
// menu_keys_bench QAX_TEXT DIRECTORY: the program is started on TEXT.TXT in
// DIRECTORY, with TERM and the locale of a UTF-8 xterm.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int key_presses = 50;
constexpr auto idle_span = 10s;
// The second item's text: drawn anew, in its new colours, whenever the
// highlight comes to it or leaves it.
constexpr std::string_view redrawn_item = "ереносы";

class program_on_pty {
 public:
  program_on_pty(const std::string& program, const std::string& directory) {
    winsize size{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(directory.c_str()) != 0) _exit(127);
      char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("TEXT.TXT"), nullptr};
      char* const envp[] = {const_cast<char*>("TERM=xterm-256color"), const_cast<char*>("LANG=C.UTF-8"),
                            nullptr};
      execve(argv[0], argv, envp);
      _exit(127);
    }
  }
  ~program_on_pty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  program_on_pty(const program_on_pty&) = delete;
  program_on_pty& operator=(const program_on_pty&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void type(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror("write");
  }

  // Reads until `text` arrives in what is written after `from` or the
  // deadline passes; the time it arrived, or nothing.
  std::optional<clock_type::time_point> wait_for(std::string_view text, std::size_t from,
                                                 clock_type::time_point deadline) {
    while (output_.find(text, from) == std::string::npos) {
      if (!read_until(deadline)) return std::nullopt;
    }
    return clock_type::now();
  }
  // Keeps reading (the program must never block on a full terminal) until
  // `until`.
  void drain(clock_type::time_point until) {
    while (read_until(until)) {
    }
  }
  std::size_t written() const { return output_.size(); }

 private:
  bool read_until(clock_type::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
    if (left.count() <= 0) return false;
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return clock_type::now() < deadline;
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

// CPU time (ms) and wake-ups (the times a thread slept and was woken: its
// voluntary context switches) of every thread.
struct usage {
  double cpu_ms = 0;
  long wake_ups = 0;
};

usage usage_of(pid_t pid) {
  usage total;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream stat(task.path() / "stat");
    std::string field;
    // utime and stime are fields 14 and 15; the name (field 2) has no blank
    // for this program.
    for (int i = 1; i <= 15 && stat >> field; ++i)
      if (i >= 14) total.cpu_ms += std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("voluntary_ctxt_switches:"))
        total.wake_ups += std::stol(line.substr(line.find(':') + 1));
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: menu_keys_bench QAX_TEXT DIRECTORY\n", stderr);
    return 2;
  }
  program_on_pty menu(argv[1], argv[2]);
  if (!menu.started() || !menu.wait_for(redrawn_item, 0, clock_type::now() + 15s)) {
    std::fputs("the menu did not come up\n", stderr);
    return 1;
  }
  menu.drain(clock_type::now() + 500ms);

  std::vector<double> latencies;
  for (int press = 0; press < key_presses; ++press) {
    const std::size_t from = menu.written();
    const auto sent = clock_type::now();
    menu.type(press % 2 == 0 ? "\x1bOB" : "\x1bOA");
    const auto shown = menu.wait_for(redrawn_item, from, sent + 5s);
    if (!shown) {
      std::fputs("a key was not answered within 5 s\n", stderr);
      return 1;
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(*shown - sent).count());
    // Keys at different moments of the flag's cycle.
    menu.drain(clock_type::now() + std::chrono::milliseconds(40 + 7 * (press % 11)));
  }
  std::sort(latencies.begin(), latencies.end());

  const usage before = usage_of(menu.pid());
  menu.drain(clock_type::now() + idle_span);
  const usage after = usage_of(menu.pid());
  const double seconds = std::chrono::duration<double>(idle_span).count();

  std::printf(
      "menu key to screen, %d keys: median %.1f ms, fastest %.1f ms, slowest %.1f ms; idle %.0f s: "
      "%.0f ms CPU and %.0f wake-ups a second\n",
      key_presses, latencies[latencies.size() / 2], latencies.front(), latencies.back(), seconds,
      (after.cpu_ms - before.cpu_ms) / seconds, static_cast<double>(after.wake_ups - before.wake_ups) / seconds);
  return 0;
}
