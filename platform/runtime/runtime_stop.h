// How a program stops before its end, as the run-time library and DOS's
// Ctrl-Break stand for it: the fatal "Runtime error N" stop and a stop
// request by signal. Each unwinds to the program's entry, so that files are
// put right on the way and a test can run a program in-process. The screen
// machine's entry (run_program) turns them into exit codes; the DOS view
// and programs without a screen use them as they are.
#pragma once

namespace platform {

struct program_exit {
  int code;
};

// The run-time library's fatal error: unwinds with exit code `code`; the
// entry restores the terminal and then reports "Runtime error N".
struct runtime_error_exit : program_exit {};
[[noreturn]] void runtime_error(int code);

// The run-time library's error for memory that cannot be had (heap
// overflow).
inline constexpr int heap_overflow = 203;

// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2 and SIGALRM only set a
// flag (run_program and the terminal install the handlers); long work
// calls this at each block so that the stop unwinds like a fatal error
// (exit code 128 + signal). The terminal's
// key waits and delays check it too. A crash (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL) gives the terminal back and dies of its signal.
void check_stop();

}  // namespace platform
