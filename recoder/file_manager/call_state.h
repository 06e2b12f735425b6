// What one call of the file manager knows: the directory shown, its
// entries, the panel's size, the cursor and the outcome of the last key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recoder/file_manager/panel_entry.h"

namespace file_manager {

// Column of the list's first cell, the width of a column, its cells' rows.
inline constexpr int first_cell_x = 27, column_step = 13, first_cell_y = 2;

struct panel_geometry {
  int max_row;       // last screen row of the list
  int rows_per_col;  // max_row - 1
  int last_fit;      // last cell of a page: 4 * rows_per_col - 1
};
inline constexpr panel_geometry short_panel{13, 12, 47};
inline constexpr panel_geometry long_panel{20, 19, 75};

struct call_state {
  std::string cur_dir;      // as last read from the system
  std::string active_copy;  // this call's copy of the active directory
  std::string volume_label;
  std::string dos_version_text;
  std::int64_t disk_size = -1, disk_free = -1;

  // Slot 0 is the parent cell (a drive in the drive selector); every entry
  // of the directory follows, however many there are.
  std::vector<panel_entry> entries;
  int count = 0;  // index of the last entry shown

  panel_geometry panel = short_panel;
  int cursor_x = first_cell_x, cursor_y = first_cell_y;
  int cur_index = 0;

  std::string remembered;  // the cursor starts on it after the next drawing
  bool drive_mode = false;
  bool reread = false, redraw = false, finished = false;

  std::vector<char> drives;  // letters of the drives that exist
  std::uint16_t entry_cursor = 0;
  std::string file_name;  // the result: the picked path, or empty

  const panel_entry& current() const { return entries[static_cast<std::size_t>(cur_index)]; }
};

}  // namespace file_manager
