// A program under test on a pseudo-terminal of its own, with the raw bytes
// it writes kept exactly as the terminal would receive them: for what a
// terminal multiplexer would translate (the character set of the output)
// and for the terminal's own modes. Every wait polls against a deadline.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class pty_session {
 public:
  // Starts `command` (program and arguments, no shell) in `directory` with
  // exactly `environment` ("NAME=value"), on an 80x25 terminal whose modes
  // are the usual ones of a login terminal, flow control included.
  pty_session(const std::vector<std::string>& command, const std::vector<std::string>& environment,
              const std::string& directory);
  ~pty_session();
  pty_session(const pty_session&) = delete;
  pty_session& operator=(const pty_session&) = delete;

  // Bytes as the keyboard of such a terminal sends them.
  void type(std::string_view bytes);

  // True once the bytes written so far contain `bytes`.
  bool wait_for(std::string_view bytes, std::chrono::milliseconds deadline = std::chrono::seconds(15));
  // The same for bytes written after the first `from`, to wait for a screen
  // that comes back after a key.
  bool wait_for_after(std::size_t from, std::string_view bytes,
                      std::chrono::milliseconds deadline = std::chrono::seconds(15));
  // Every byte the program has written so far.
  const std::string& output();

  // The program's exit status once it has ended (128 + signal for a
  // signal), or nothing by the deadline.
  std::optional<int> wait_for_exit(std::chrono::milliseconds deadline = std::chrono::seconds(15));

  // The program's process, for what the system tells of it (its memory).
  pid_t pid() const { return child_; }

  // Whether the terminal now pauses its output on Ctrl-S.
  bool flow_control_on() const;

 private:
  enum class got { nothing, bytes, closed };
  // Reads what arrives within `timeout`; `closed` once every descriptor of
  // the program's side of the terminal is closed.
  got read_some(std::chrono::milliseconds timeout);

  int master_ = -1;
  pid_t child_ = -1;
  std::optional<int> status_;
  std::string output_;
};

}  // namespace e2e
