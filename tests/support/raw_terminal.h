// A pseudo-terminal in raw mode, for tests of what a program writes when
// its stream is the user's terminal: the test reads the master side back.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace test_support {

struct raw_terminal {
  int master = -1;
  int terminal = -1;  // the side a program writes to

  // Both sides stay -1 when the system has no pseudo-terminal to give.
  raw_terminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (terminal < 0) return;
    termios raw{};
    ::tcgetattr(terminal, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(terminal, TCSANOW, &raw);
  }
};

}  // namespace test_support
