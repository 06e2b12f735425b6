// The BIOS keyboard services as the run-time library's key calls offer them.
#include "platform/screen/keyboard.h"

#include "platform/screen/backend.h"

namespace keyboard {

char read_key() {
  auto& machine = platform::active_backend();
  machine.present();
  return machine.next_key();
}

bool key_pressed_within(int milliseconds) {
  auto& machine = platform::active_backend();
  machine.present();
  return machine.key_within(milliseconds);
}

}  // namespace keyboard
