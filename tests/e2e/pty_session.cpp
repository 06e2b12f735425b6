/*
 * Runs a program on a pseudo-terminal and collects what it writes, without a background reader.
 * The constructor forks the child; from then on output_ grows only inside read_some, which the
 * waits and output() call in short steps. wait_for_exit reads too, so a screen drawn while the
 * program ends is also kept. status_ is set once, when the child is reaped, and tells the
 * destructor whether there is still a process to kill.
 */
#include "tests/e2e/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace e2e {

namespace {

// The pointers lead into the strings themselves, so those must outlive the result and stay
// unchanged; the closing null is how execve finds the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// What a terminal line starts with on Linux: erase, kill, end of file,
// signals, flow control, CR turned into LF on input, LF into CR LF on output.
termios login_modes() {
  termios modes{};
  cfmakeraw(&modes);
  modes.c_iflag = ICRNL | IXON | IUTF8;
  modes.c_oflag = OPOST | ONLCR;
  modes.c_cflag = CS8 | CREAD;
  modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
  modes.c_cc[VINTR] = 3;
  modes.c_cc[VQUIT] = 28;
  modes.c_cc[VERASE] = 127;
  modes.c_cc[VKILL] = 21;
  modes.c_cc[VEOF] = 4;
  modes.c_cc[VSTART] = 17;
  modes.c_cc[VSTOP] = 19;
  modes.c_cc[VSUSP] = 26;
  modes.c_cc[VMIN] = 1;
  // Has to follow the c_cflag assignment: Linux keeps the speed in bits of that field.
  cfsetspeed(&modes, B38400);
  return modes;
}

}  // namespace

pty_session::pty_session(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                         const std::string& directory) {
  std::vector<std::string> arguments = command, variables = environment;
  auto argv = pointers(arguments);
  auto envp = pointers(variables);
  termios modes = login_modes();
  winsize size{25, 80, 0, 0};
  child_ = forkpty(&master_, nullptr, &modes, &size);
  if (child_ == 0) {
    // execve returns only on failure, so a bad directory or program falls through to the message,
    // which lands in the session's own output, and to status 127.
    if (chdir(directory.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
    std::perror(argv[0]);
    _exit(127);
  }
}

pty_session::~pty_session() {
  // A child already reaped has given up its process number, which may belong to another process by
  // now.
  if (child_ > 0 && !status_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void pty_session::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(master_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

pty_session::got pty_session::read_some(std::chrono::milliseconds timeout) {
  pollfd input{master_, POLLIN, 0};
  if (poll(&input, 1, static_cast<int>(timeout.count())) <= 0) return got::nothing;
  char buffer[65536];
  const ssize_t count = read(master_, buffer, sizeof buffer);
  if (count > 0) {
    output_.append(buffer, static_cast<std::size_t>(count));
    return got::bytes;
  }
  // On Linux the read fails with EIO once the program's side has closed; an interrupted read
  // counts as nothing yet.
  return count < 0 && errno == EINTR ? got::nothing : got::closed;
}

bool pty_session::wait_for(std::string_view bytes, std::chrono::milliseconds deadline) {
  return wait_for_after(0, bytes, deadline);
}

bool pty_session::wait_for_after(std::size_t from, std::string_view bytes, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (output_.find(bytes, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end || read_some(std::chrono::milliseconds(50)) == got::closed)
      return output_.find(bytes, from) != std::string::npos;
  }
  return true;
}

const std::string& pty_session::output() {
  while (read_some(std::chrono::milliseconds(0)) == got::bytes) {
  }
  return output_;
}

std::optional<int> pty_session::wait_for_exit(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!status_) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      status_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
      break;
    }
    // Checked after waitpid, so even a zero deadline notices a program that has ended.
    if (std::chrono::steady_clock::now() >= end) break;
    // A program writing its last screen ends only once that has been read.
    if (read_some(std::chrono::milliseconds(20)) == got::closed) usleep(20'000);
  }
  return status_;
}

// The modes belong to the terminal, not to the program, so they can still be asked for through
// master_ after it exits.
bool pty_session::flow_control_on() const {
  termios modes{};
  return tcgetattr(master_, &modes) == 0 && (modes.c_iflag & IXON) != 0;
}

}  // namespace e2e
