/*
 * Reads the host's system clock, converts it to local time and fills in the DOS date and time
 * fields.
 */
#include "platform/screen/internal/host_clock.h"

#include <chrono>
#include <ctime>

namespace platform::host_clock {

dos_clock::date today() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The C library counts years from 1900 and months from 0; its weekday already starts with Sunday
  // as 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

dos_clock::time now() {
  // Seconds and hundredths come from this one reading, so they belong to the same instant; 987
  // milliseconds become 98 hundredths.
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const std::time_t t = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000;
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

}  // namespace platform::host_clock
