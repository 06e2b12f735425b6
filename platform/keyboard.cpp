// The BIOS keyboard services as the run-time library's key calls offer them.
#include "platform/keyboard.h"

#include "platform/backend.h"

namespace keyboard {

char read_key() {
  auto& machine = platform::active_backend();
  machine.present();
  return *machine.next_key(true);
}

bool key_pressed() {
  auto& machine = platform::active_backend();
  machine.present();
  return machine.next_key(false).has_value();
}

}  // namespace keyboard
