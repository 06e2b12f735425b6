// Signals as the platform sees them: a stop request (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM) is only noted, and acted on
// where the program can unwind; a write past the file size limit fails as
// a full disk does (SIGXFSZ ignored); a crash gives the terminal back
// before the process dies of it.
#pragma once

namespace platform {

// Installs the stop and crash handlers once; later calls do nothing.
void install_signal_handlers();

// Called from the crash handler, so it may only use async-signal-safe
// calls (write, tcsetattr). Null for none.
void set_crash_restore(void (*restore)());

}  // namespace platform
