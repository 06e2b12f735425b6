// Running a program and waiting for it, as DOS's EXEC does. The arguments
// go to the program as a list, never through a shell, so nothing in them
// can change what runs.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/internal/errors.h"
#include "platform/dos/internal/foreground_job.h"
#include "platform/dos/internal/view.h"
#include "platform/runtime/terminal_charset.h"

extern char** environ;

namespace dos {

namespace {

constinit terminal_lender lender;

// The terminal lent to the child for the lifetime of this object.
class lent_terminal {
 public:
  lent_terminal() {
    if (lender.lend) lender.lend();
  }
  ~lent_terminal() {
    if (lender.take_back) lender.take_back();
  }
  lent_terminal(const lent_terminal&) = delete;
  lent_terminal& operator=(const lent_terminal&) = delete;
};

// Where the program cannot be a job of its own (this process does not hold
// the terminal in the foreground), the terminal's interrupt and quit keys
// signal both: while the program runs they are its own, and this process
// lets them pass by, whatever its handlers would have made of them.
class keys_left_to_child {
 public:
  keys_left_to_child() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_interrupt_);
    sigaction(SIGQUIT, &ignore, &saved_quit_);
  }
  ~keys_left_to_child() {
    sigaction(SIGINT, &saved_interrupt_, nullptr);
    sigaction(SIGQUIT, &saved_quit_, nullptr);
  }
  keys_left_to_child(const keys_left_to_child&) = delete;
  keys_left_to_child& operator=(const keys_left_to_child&) = delete;

 private:
  struct sigaction saved_interrupt_ {};
  struct sigaction saved_quit_ {};
};

// An ignored signal stays ignored across exec: the program must start
// with the default actions, or Ctrl-C could not end it. As a job of its
// own it starts in its own group with the terminal.
class spawn_settings {
 public:
  explicit spawn_settings(const foreground_job& job) {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    job.prepare(attributes_, actions_);
  }
  ~spawn_settings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  spawn_settings(const spawn_settings&) = delete;
  spawn_settings& operator=(const spawn_settings&) = delete;
  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_{};
  posix_spawn_file_actions_t actions_{};
};

bool is_relative(std::string_view dos_path) {
  if (dos_path.size() >= 2 && dos_path[1] == ':') return false;
  return dos_path.empty() || (dos_path.front() != '\\' && dos_path.front() != '/');
}

// A program on the host reads host paths from its command line, so an
// argument that names an entry of the DOS view is handed over as the host
// path of that entry (relative when it was given relative); any other
// argument is passed as text in the locale's character set, spelled
// exactly where the set can, with look-alikes where it cannot. A relative
// path that starts with "-" is handed over as "./-...", so that no program
// reads a file's name as one of its switches.
std::string host_argument(const std::string& argument) {
  view::location where;
  if (argument.empty() || view::locate(argument, where) != error::none || !where.listed) {
    const terminal_charset::charset& set = terminal_charset::of_user_locale();
    return set.spelling(argument).value_or(terminal_charset::from_cp866(set, argument));
  }
  if (is_relative(argument)) {
    const auto cwd = view::current_host_dir();
    if (cwd && where.host_path.size() > cwd->size() + 1 && where.host_path.compare(0, cwd->size(), *cwd) == 0 &&
        where.host_path[cwd->size()] == '/') {
      std::string relative = where.host_path.substr(cwd->size() + 1);
      return relative.front() == '-' ? "./" + relative : relative;
    }
  }
  return where.host_path;
}

}  // namespace

void set_terminal_lender(terminal_lender l) { lender = l; }

int exec(std::string_view program, const std::vector<std::string>& arguments, int& exit_code) {
  view::location where;
  if (const int error = view::locate(program, where); error != error::none) return error;
  if (!where.listed) return error::file_not_found;
  if (where.type != view::kind::regular) return error::access_denied;

  std::vector<std::string> host_arguments{where.host_path};
  for (const auto& a : arguments) host_arguments.push_back(host_argument(a));
  std::vector<char*> argv;
  for (auto& a : host_arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The program owns the terminal and its keys until it ends, however it
  // ends; the screen is drawn anew when it comes back.
  const lent_terminal lent;
  const foreground_job job;
  std::optional<keys_left_to_child> keys;
  if (!job.holds_terminal()) keys.emplace();
  const spawn_settings settings(job);
  pid_t child = 0;
  if (const int failed = posix_spawn(&child, where.host_path.c_str(), settings.actions(), settings.attributes(),
                                     argv.data(), environ))
    return from_errno(failed);
  int status = 0;
  for (;;) {
    if (waitpid(child, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (!WIFSTOPPED(status)) break;
    job.stopped(child);
  }
  exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return error::none;
}

}  // namespace dos
