// The BIOS keyboard services as the run-time library's key calls offer them.
#include "platform/screen/keyboard.h"

#include "platform/screen/backend.h"

namespace keyboard {

char read_key() {
  auto& machine = platform::active_backend();
  machine.present();
  return *machine.next_key(true);
}

// Not a wait, so nothing is drawn for it: a program that polls while it
// works is shown by the backend's own refresh.
bool key_pressed() { return platform::active_backend().next_key(false).has_value(); }

}  // namespace keyboard
