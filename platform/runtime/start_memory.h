// What the run-time library's start makes sure of before the program's
// first allocation: that there is memory to start in.
#pragma once

namespace platform {

// True when the process has the memory its start needs: its first
// allocations and the C libraries that do not survive a failed one (the
// terminal database's reader reads the null pointer it gets as a string).
// Otherwise says so on the error stream and gives false; nothing is
// allocated for the message, since even an exception cannot be had then.
bool memory_to_start();

// The exit code of a program that had too little memory to start.
inline constexpr int no_memory_to_start_exit = 1;

}  // namespace platform
