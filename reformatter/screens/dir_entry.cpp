/*
 * Reads the current directory through the DOS search calls and returns it sorted by name. The
 * directory string is built first, because it is both the prefix of the search pattern and, when
 * empty, the sign that nothing can be listed.
 */
#include "reformatter/screens/internal/dir_entry.h"

#include <algorithm>

#include "platform/dos/dos.h"

namespace reformatter {

namespace {

// Hidden and system files and the volume label stay out of the dialog.
constexpr std::uint8_t listed_attributes =
    dos::attribute::read_only | dos::attribute::directory | dos::attribute::archive;

std::string current_directory() {
  std::string path;
  if (dos::current_dir(0, path) != dos::error::none) return {};
  std::string directory{static_cast<char>('A' + dos::current_drive()), ':', '\\'};
  directory += path;
  // In the root the path is empty and "C:\" already ends in a separator; deeper paths get one
  // here, so a name can be appended directly.
  if (!path.empty() && path.back() != '\\') directory += '\\';
  return directory;
}

}  // namespace

bool dir_entry::is_directory() const { return (attr & dos::attribute::directory) != 0; }

bool name_less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Compared as unsigned, bytes from 0x80 up sort after ASCII even where char is signed.
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

file_list list_current_directory() {
  file_list list;
  list.directory = current_directory();
  if (list.directory.empty()) return list;

  dos::search_record found;
  int status = dos::find_first(list.directory + "*.*", listed_attributes, found);
  while (status == dos::error::none) {
    list.entries.push_back({found.attr, found.time, found.size, found.name});
    status = dos::find_next(found);
  }
  std::sort(list.entries.begin(), list.entries.end(),
            [](const dir_entry& a, const dir_entry& b) { return name_less(a.name, b.name); });
  return list;
}

}  // namespace reformatter
