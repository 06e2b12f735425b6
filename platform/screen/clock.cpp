// The DOS date and time services and the run-time library's delay.
#include "platform/screen/clock.h"

#include "platform/screen/backend.h"

namespace dos_clock {

date today() { return platform::active_backend().today(); }
time now() { return platform::active_backend().now(); }

void delay(int milliseconds) {
  auto& machine = platform::active_backend();
  machine.present();
  machine.delay(milliseconds);
}

}  // namespace dos_clock
