// The machine of a program run from a script, cron or a pipe: screen memory
// is kept but shown to no one, and with no one at the keys every wait for a
// key ends at once, as if the key had been pressed.
#pragma once

#include <functional>

#include "platform/screen/backend.h"

namespace platform {

class unattended_backend : public backend {
 public:
  void present() override {}
  // A wait is answered with Enter; a look at the keyboard finds nothing,
  // at once, as a delay takes no time here.
  char next_key() override { return '\r'; }
  bool key_within(int) override { return false; }
  void delay(int) override {}
  dos_clock::date today() override;
  dos_clock::time now() override;
  void beep() override {}
  void restore() override {}
};

// A program's body on the unattended machine, under run_program; the
// terminal, if there is one, is left as it is.
int run_unattended(const std::function<int()>& body);

}  // namespace platform
