// What gives the terminal back when the program crashes: a signal handler
// may not call curses, so the bytes that leave the full-screen state and the
// terminal modes found at start-up are kept ready for async-signal-safe
// write and tcsetattr calls.
#pragma once

namespace platform::terminal_crash_reset {

// Before curses changes the modes.
void save_modes();
// Once curses knows the terminal; arms the crash handler.
void remember();
// When the terminal has been given back normally.
void forget();

}  // namespace platform::terminal_crash_reset
