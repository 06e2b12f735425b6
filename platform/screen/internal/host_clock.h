// The DOS date and time read from the host's local clock.
#pragma once

#include "platform/screen/clock.h"

namespace platform::host_clock {

dos_clock::date today();
dos_clock::time now();

}  // namespace platform::host_clock
