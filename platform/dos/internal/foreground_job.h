// A program started from a full-screen program runs as a shell runs a job:
// in a process group of its own that is the terminal's foreground group,
// so that the terminal's Ctrl-C and Ctrl-Z reach it alone and never the
// program that waits for it, nor the shell that started that one.
#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace dos {

class foreground_job {
 public:
  // Looks at the terminal on standard input: a job is only made when this
  // process holds it in the foreground.
  foreground_job();
  // The terminal back to this process, however the program ended (or
  // failed to start after its group had the terminal).
  ~foreground_job();
  foreground_job(const foreground_job&) = delete;
  foreground_job& operator=(const foreground_job&) = delete;

  bool holds_terminal() const { return terminal_ >= 0; }
  // Spawn settings that start the program in its own group and give that
  // group the terminal before the program runs.
  void prepare(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) const;
  // The program stopped (Ctrl-Z): when a shell with job control waits for
  // this process, it stops too, and on its continuation the program gets
  // the terminal back and goes on; with no such shell nothing could ever
  // continue either, so the program goes on at once.
  void stopped(pid_t job) const;

 private:
  int terminal_ = -1;
};

}  // namespace dos
