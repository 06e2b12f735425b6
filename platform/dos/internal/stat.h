// What DOS reports about an entry, read from the host's stat: attribute
// bits and the packed date and time of the last change.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string_view>

namespace dos {

// Directory, read-only when the owner may not write, hidden for names that
// start with ".", archive on regular files, system on everything else.
std::uint8_t attributes_of(const struct stat& st, std::string_view host_name);

// Local time packed the DOS way (date in the high word), held to the years
// DOS can express, 1980 to 2107.
std::uint32_t packed_time(std::time_t when);

}  // namespace dos
