// Signals as the platform sees them: a stop request (SIGINT, SIGTERM,
// SIGHUP) is only noted, and acted on where the program can unwind; a crash
// gives the terminal back before the process dies of it.
#pragma once

namespace platform {

// Installs the stop and crash handlers once; later calls do nothing.
void install_signal_handlers();

// Called from the crash handler, so it may only use async-signal-safe
// calls (write, tcsetattr). Null for none.
void set_crash_restore(void (*restore)());

}  // namespace platform
