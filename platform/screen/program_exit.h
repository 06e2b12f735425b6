// How a program stops before its end: the run-time library's fatal stop
// ("Runtime error N", exit code N), a signal, or a headless key script that
// ran dry. Each unwinds to the program's entry, so that files are put right
// on the way and a test can run a program in-process.
#pragma once

#include <functional>

#include "platform/runtime/runtime_stop.h"

namespace platform {

// A headless run asked for a key its script does not hold. run_program
// turns it into exhausted_script_exit, a code no program exits with by
// itself, so that a test can tell "ran out of keys" from a normal end.
struct script_exhausted {};
inline constexpr int exhausted_script_exit = 255;

// Runs a program's body under the active backend: restores the terminal on
// every way out, reports a runtime error on standard output after the
// terminal is restored, and gives the exit code. Memory that runs out on
// the way is the run-time error heap_overflow.
int run_program(const std::function<int()>& body);

}  // namespace platform
