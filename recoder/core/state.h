// The recoder's program-wide variables. Start-up resets one of these and
// every routine reads and writes it, so that a test can start the program
// afresh in-process.
//
// Kept elsewhere: the preview with the menu screen, the look-ahead window
// with the editorial pass, the variables shared with the screen toolkit and
// the file manager (screen_rows, saved_cursor, menu_lines, key_labels,
// prompt_line, panel_color, active_dir, browse_dir, picked_name, viewer_*)
// with them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/streams.h"
#include "recoder/core/file_slot.h"

namespace recoder {

using byte_table = std::array<std::uint8_t, 256>;

constexpr byte_table identity_table() {
  byte_table table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<std::uint8_t>(b);
  return table;
}

// What menu item 3 runs.
enum class work_kind { edit_mode, recode_mode };

// The longest path a file name may have. A longer one is refused, never cut.
inline constexpr std::size_t max_path_length = 80;

struct program_state {
  std::string text_name;    // the file named on the command line or picked
  std::string target_name;  // the path the next slot opening uses
  // The loaded text file's path: directory (ending in "\" or ":", or empty),
  // name, and extension with its dot; set only when a load succeeds.
  std::string dir_part, name_part, ext_part;
  std::string out_ext;      // extension of the next pass's output file
  std::string backup_name;  // where the last editorial pass put the previous text

  work_kind work_mode = work_kind::edit_mode;
  int edit_op = 1;          // a correction's number (corrections.h)
  int code_mode = 1;        // a code mode's number (code_modes.h)

  int table_state = 0;      // below table_state_count
  byte_table current_table = identity_table();
  byte_table user_table = identity_table();
  bool user_table_loaded = false;
  // The file the user table was read from: no pass writes over it.
  std::optional<platform::file_identity> user_table_file;

  int menu_item = 1, prev_menu_item = 1;  // 1..5
  std::string hint_line, saved_hint;

  std::array<file_slot, slot_count> slots;
  // Told the bytes read so far and the text's size each time the text
  // slot reads another block, for a watcher without the screen; none when
  // null.
  std::function<void(std::int64_t done, std::int64_t size)> text_progress;
};

// The one instance of the running program.
program_state& state();

// The reset of start-up: every variable above to its initial value, the
// slots idle with their buffer sizes set and no buffer reserved (buffers a
// previous run reserved are freed, open files closed).
void reset_state();

}  // namespace recoder
