#include "platform/dos/internal/foreground_job.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>

namespace dos {

namespace {

// A process outside the terminal's foreground group that sets it is sent
// SIGTTOU, unless it blocks that signal meanwhile.
void set_foreground(int terminal, pid_t group) {
  sigset_t ttou, saved;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &saved);
  tcsetpgrp(terminal, group);
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

// Started by a shell with job control: the shell put this process in a
// group of its own and stays in another group of the same session, where
// it waits to be told of a stop and to continue the job.
bool shell_can_continue_this_job() {
  const pid_t parent = getppid();
  return getpgid(parent) != getpgrp() && getsid(parent) == getsid(0);
}

}  // namespace

foreground_job::foreground_job() {
  if (isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp()) terminal_ = STDIN_FILENO;
}

void foreground_job::prepare(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) const {
  if (!holds_terminal()) return;
  short flags = 0;
  posix_spawnattr_getflags(&attributes, &flags);
  posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
  posix_spawnattr_setpgroup(&attributes, 0);
  // In the child, before the program runs, so that its first look at the
  // terminal already finds it in the foreground.
  posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal_);
}

void foreground_job::stopped(pid_t job) const {
  if (holds_terminal() && shell_can_continue_this_job()) {
    set_foreground(terminal_, getpgrp());
    kill(getpid(), SIGSTOP);
    // Continued by the shell, which gave this process the terminal.
    set_foreground(terminal_, job);
  }
  kill(holds_terminal() ? -job : job, SIGCONT);
}

foreground_job::~foreground_job() {
  if (holds_terminal()) set_foreground(terminal_, getpgrp());
}

}  // namespace dos
