/*
 * Turns the host's file status into the attribute byte and the packed date and time of DOS. The
 * two functions are independent and keep no state.
 */
#include "platform/dos/internal/stat.h"

#include "platform/dos/dos.h"

namespace dos {

std::uint8_t attributes_of(const struct stat& st, std::string_view host_name) {
  std::uint8_t attr = 0;
  if (S_ISDIR(st.st_mode))
    attr |= attribute::directory;
  else if (S_ISREG(st.st_mode))
    attr |= attribute::archive;
  else
    attr |= attribute::system;
  if (!(st.st_mode & S_IWUSR)) attr |= attribute::read_only;
  if (host_name.size() > 0 && host_name.front() == '.' && host_name != "." && host_name != "..")
    attr |= attribute::hidden;
  return attr;
}

std::uint32_t packed_time(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return 0;
  int year = local.tm_year + 1900;
  int month = local.tm_mon + 1, day = local.tm_mday;
  int hour = local.tm_hour, minute = local.tm_min, second = local.tm_sec;
  // The packed year is seven bits counted from 1980, so dates outside 1980 to 2107 are pinned to
  // the nearer end instead of spilling over.
  if (year < 1980) {
    year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  } else if (year > 2107) {
    year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
  }
  // 5 March 2024 gives 44 << 9 | 3 << 5 | 5, which is 0x5865.
  const auto date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  // Seconds are halved to fit five bits.
  const auto time = static_cast<std::uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return date << 16 | time;
}

}  // namespace dos
