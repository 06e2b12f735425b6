// How the open-file dialog writes an entry: its cell in the three-column
// list, its full path and its line of details. Every text has the fixed
// width of its field, so nothing is ever drawn over the frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reformatter/screens/internal/dir_entry.h"

namespace reformatter {

inline constexpr std::size_t list_cell_width = 12;
inline constexpr std::size_t entry_line_width = 42;

// Name and extension in columns of 9 and 3; . and .. stay whole.
std::string list_cell(std::string_view name);

// The full path padded to the field; a longer one keeps its drive and its
// last components, joined by "...".
std::string path_line(std::string_view full_path);

// Name, extension, size in kilobytes and in bytes (or the directory marks),
// date and time of the last change.
std::string details_line(const dir_entry& entry);

// `bytes` right-aligned in `width` columns, counted in the unit `unit`
// (0 bytes, 1 k, 2 M, ...) or, when the count needs more columns, in the
// next larger unit that fits; a unit's count is rounded up.
std::string size_field(std::uint64_t bytes, std::size_t width, int unit);

}  // namespace reformatter
