#include "platform/screen/internal/terminal_crash_reset.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/runtime/stop_signals.h"

namespace platform::terminal_crash_reset {
namespace {

std::array<char, 256> reset_bytes{};
std::size_t reset_length = 0;
termios saved_modes{};

extern "C" void reset_after_crash() {
  if (reset_length > 0 && ::write(STDOUT_FILENO, reset_bytes.data(), reset_length) < 0) {
    // Nothing more can be done for a terminal that is gone.
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
}

}  // namespace

void save_modes() { tcgetattr(STDIN_FILENO, &saved_modes); }

void remember() {
  reset_length = 0;
  // Letters instead of line drawing (a terminal whose locale lacks frames
  // draws them from its line-drawing set), plain colours, a visible cursor,
  // the keypad in its normal mode, and the shell's own screen back.
  for (const char* capability : {"rmacs", "sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* bytes = tigetstr(capability);
    if (bytes == nullptr || bytes == reinterpret_cast<char*>(-1)) continue;
    const std::size_t length = std::strlen(bytes);
    if (reset_length + length > reset_bytes.size()) break;
    std::memcpy(reset_bytes.data() + reset_length, bytes, length);
    reset_length += length;
  }
  set_crash_restore(reset_after_crash);
}

void forget() { set_crash_restore(nullptr); }

}  // namespace platform::terminal_crash_reset
