// How a program stops before its end: the run-time library's fatal stop
// ("Runtime error N", exit code N), a signal, or a headless key script that
// ran dry. Each unwinds to the program's entry, so that files are put right
// on the way and a test can run a program in-process.
#pragma once

#include <functional>
#include <stdexcept>

namespace platform {

struct program_exit {
  int code;
};

// The run-time library's fatal error: unwinds with exit code `code`; the
// entry restores the terminal and then reports "Runtime error N".
struct runtime_error_exit : program_exit {};
[[noreturn]] void runtime_error(int code);

// A headless run asked for a key its script does not hold. run_program
// turns it into exhausted_script_exit, a code no program exits with by
// itself, so that a test can tell "ran out of keys" from a normal end.
struct script_exhausted {};
inline constexpr int exhausted_script_exit = 255;

// Runs a program's body under the active backend: restores the terminal on
// every way out, reports a runtime error on standard output after the
// terminal is restored, and gives the exit code.
int run_program(const std::function<int()>& body);

// SIGINT, SIGTERM and SIGHUP only set a flag (run_program and the terminal
// install the handlers); long work calls this at each block so that the
// stop unwinds like a fatal error (exit code 128 + signal). The terminal's
// key waits and delays check it too. A crash (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL) gives the terminal back and dies of its signal.
void check_stop();

}  // namespace platform
