// The entries of the current directory as the open-file dialog lists them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reformatter {

struct dir_entry {
  std::uint8_t attr = 0;
  std::uint32_t time = 0;  // packed DOS date (high word) and time (low word)
  std::uint64_t size = 0;
  std::string name;  // 8.3 as the directory search returns it

  bool is_directory() const;
};

struct file_list {
  // The current directory ending in "\"; an entry's full path is this
  // followed by its name. Empty when the current directory is unknown.
  std::string directory;
  std::vector<dir_entry> entries;  // ascending by name
};

// Searches the current directory for normal, read-only and archive files
// and subdirectories (with . and ..), every one of them: a cap would leave
// entries that cannot be picked at all, and which ones would depend on the
// order of the search. A failing search ends the list, so an unreadable
// directory gives an empty one.
file_list list_current_directory();

// Byte by byte, a prefix before the longer name.
bool name_less(std::string_view a, std::string_view b);

}  // namespace reformatter
