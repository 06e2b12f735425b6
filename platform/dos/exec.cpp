// Running a program and waiting for it, as DOS's EXEC does. The arguments
// go to the program as a list, never through a shell, so nothing in them
// can change what runs.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/dos/cp866.h"
#include "platform/dos/dos.h"
#include "platform/dos/errors.h"
#include "platform/dos/view.h"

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

bool is_relative(std::string_view dos_path) {
  if (dos_path.size() >= 2 && dos_path[1] == ':') return false;
  return dos_path.empty() || (dos_path.front() != '\\' && dos_path.front() != '/');
}

// A program on the host reads host paths from its command line, so an
// argument that names an entry of the DOS view is handed over as the host
// path of that entry (relative when it was given relative); any other
// argument is passed as text.
std::string host_argument(const std::string& argument) {
  view::location where;
  if (argument.empty() || view::locate(argument, where) != error::none || !where.listed)
    return cp866::to_utf8(argument);
  if (is_relative(argument)) {
    const auto cwd = view::current_host_dir();
    if (cwd && where.host_path.size() > cwd->size() + 1 && where.host_path.compare(0, cwd->size(), *cwd) == 0 &&
        where.host_path[cwd->size()] == '/')
      return where.host_path.substr(cwd->size() + 1);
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

  // The program owns the terminal until it ends; the screen is drawn anew
  // when it comes back.
  const lent_terminal lent;
  pid_t child = 0;
  if (const int failed = posix_spawn(&child, where.host_path.c_str(), nullptr, nullptr, argv.data(), environ))
    return from_errno(failed);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return last_error();
  exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return error::none;
}

}  // namespace dos
