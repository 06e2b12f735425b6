// One cell of the file manager's list: the 12-column display form of a
// directory entry, and the DOS name the search found it under. Commands
// reach the entry by that name, never by a name rebuilt from the display
// form: the display form drops the dot and shows marks in its place, so
// it cannot always say which entry it stands for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace file_manager {

inline constexpr std::size_t display_width = 12;
inline constexpr std::size_t separator_column = 9;  // from 1
inline constexpr char read_only_mark = '\xB1';      // ▒
inline constexpr char hidden_mark = '\xB0';         // ░

struct panel_entry {
  std::string display;  // name in columns 1-8, separator, extension in 10-12
  bool directory = false;
  std::string dos_name;  // as found; empty for the parent and drive cells
};

// The entry as the list shows it: directories keep their upper case,
// files are lowered, hidden and read-only entries are marked between name
// and extension, a system file's first Latin letter stays a capital.
panel_entry entry_of(const dos::search_record& found);

// The parent cell outside the drive selector, and a drive's cell ("C:\").
panel_entry parent_cell();
panel_entry drive_cell(char letter);

// The name DOS calls reach the entry by, relative to the current directory.
std::string system_name(const panel_entry& entry);

// The full path handed back for a picked file: the directory, "\", the
// name columns without their trailing blanks, ".", the extension columns
// as they stand ("C:\DOCS\readme.   ").
std::string picked_path(std::string_view cur_dir, const panel_entry& entry);

// A remembered name ("MY.DIR", "NEW", or a display form) made comparable
// to display forms: "MY       DIR".
std::string display_form(std::string_view remembered);

// Whether the display form `display` shows the name `form` (made by
// display_form): the marks count as the blank they stand in for.
bool shows(std::string_view display, std::string_view form);

// Text without the blanks at its end.
std::string without_trailing_blanks(std::string_view text);

// Directories first, each group in the byte order of its display forms.
bool listed_before(const panel_entry& a, const panel_entry& b);

}  // namespace file_manager
