// What the host allows and knows that DOS never had to ask: whether a file
// may be run as a program, whether a directory's entries may be read, and
// the second of a change that the two-second DOS stamp drops. A host
// directory can let a program pass through it and still refuse to list
// it; the DOS view then shows it empty, which is not the same as empty.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos {

// A regular file that this process may execute.
bool is_runnable_program(std::string_view dos_path);

// 0 when the directory's entries can be read, access_denied when the host
// refuses, path_not_found when it is no directory.
int check_listable(std::string_view dos_dir);

// The local time of an entry's last change, held to the years DOS can
// express (1980 to 2107) as the packed stamp is, but to the second.
struct change_stamp {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
int change_time(std::string_view dos_path, change_stamp& stamp);
// The fields of a packed DOS stamp (date in the high word), to its two
// seconds.
change_stamp unpacked_stamp(std::uint32_t packed);

}  // namespace dos
