// A program under test in a real terminal: a detached tmux session of its
// own (a private tmux server, so parallel tests never meet), TERM set to
// tmux-256color, a UTF-8 locale, and the pane kept after the program ends so
// that its last screen and exit status can be read. Every wait polls the pane against a
// generous deadline; nothing sleeps for a fixed time. When the pane goes,
// however the test ended, every process the pane started is ended first,
// then the server, and its socket and status file go with their folder.
#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds default_deadline = 15s;
inline constexpr auto poll_interval = 20ms;

// True once `condition` holds, asked every poll_interval until the deadline.
template <typename Condition>
bool poll_until(std::chrono::milliseconds deadline, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(poll_interval);
  }
}

class tmux_pane {
 public:
  // Starts `command` (program and arguments, no shell) in `directory`
  // (empty: the current one) in a pane of columns x rows.
  explicit tmux_pane(const std::vector<std::string>& command, std::string directory = {},
                     int columns = 80, int rows = 25);
  ~tmux_pane();
  tmux_pane(const tmux_pane&) = delete;
  tmux_pane& operator=(const tmux_pane&) = delete;

  // Keys by tmux name: "F3", "S-F3", "M-x", "Escape", "Enter", "BSpace",
  // "Home", "PPage", "Up", ... each sent as a user would press it.
  void send_keys(std::initializer_list<std::string_view> keys);
  // Text typed literally (UTF-8), a ";" included.
  void send_text(std::string_view utf8);

  // True once the pane shows `text` somewhere (rows joined by "\n").
  bool wait_for_text(std::string_view text, std::chrono::milliseconds deadline = default_deadline);
  // True once the pane no longer shows `text`.
  bool wait_for_no_text(std::string_view text,
                        std::chrono::milliseconds deadline = default_deadline);

  // The pane as UTF-8, rows joined by "\n", trailing blanks kept.
  std::string text();
  std::vector<std::string> rows();
  // The text that scrolled off the top as well: what a program printed
  // after giving the terminal back may be pushed up by tmux's own
  // "Pane is dead" line.
  std::string all_text();
  // The same with the colours as escape sequences (capture-pane -e).
  std::string styled_text();

  // The program's exit status once it has ended, or nothing by the deadline;
  // a program killed by a signal gives 128 + the signal, as a shell says.
  std::optional<int> wait_for_exit(std::chrono::milliseconds deadline = default_deadline);

  // Sends a signal to the program, as a user's kill would.
  void signal(int signal_number);
  // The terminal goes away as when its window is closed: the server ends and
  // the program's side of the line is hung up. The shell that waits for the
  // program ignores the hang-up, so no signal reaches the program. Gives the
  // program's exit status once it has ended; one still running at the
  // deadline is killed, so that no test leaves it behind, and gives nothing.
  std::optional<int> close_terminal(std::chrono::milliseconds deadline = default_deadline);

  void resize(int columns, int rows);

  // The tmux command line for this pane's server, for a test that needs a
  // command this class does not offer.
  std::string tmux(std::vector<std::string> arguments, int* status = nullptr);

 private:
  void end_pane_processes();
  int program_pid();

  std::string directory_;
  std::string socket_;
  std::string status_file_;
  int server_pid_ = 0;
  int pane_pid_ = 0;
};

// `text` as one word for a POSIX shell, for a test that types a command
// line into a shell: a path with blanks or quotes stays one argument.
std::string shell_quoted(std::string_view text);

// A binary built by the suite: SUITE_BIN_DIR (set by CTest) joined with
// `relative`, or `fallback` when the variable is not set.
std::string suite_binary(std::string_view relative, std::string_view fallback);

}  // namespace e2e
