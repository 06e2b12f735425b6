/*
 * Paints the panel from the call's state and the shared colour and prompt line, changing neither.
 * draw_panel clears the area and draws the frame, the information on the left and the rows under
 * the list; draw_list then fills the cells through draw_cell. The list must come after the panel,
 * because the box clears what was there. Positions are screen positions, which holds as long as
 * the window is the whole screen, as draw_panel leaves it.
 */
#include "recoder/file_manager/internal/panel_view.h"

#include <algorithm>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "recoder/file_manager/file_manager.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"

namespace file_manager {

namespace {

// The frame's inside on the rows under the list.
constexpr int inside_left = 3, inside_right = 77;

// Draws in whatever colours are set, so callers choose them beforehand.
void frame_char(int x, int y, std::string_view glyph) {
  console::go_to_xy(x, y);
  console::write(glyph);
}

void frame_run(int from_x, int to_x, int y, std::string_view glyph) {
  for (int x = from_x; x <= to_x; ++x) frame_char(x, y, glyph);
}

// The top glyph goes on row 1 and the bottom one on last_row, with middle on the rows between.
void frame_column(int x, int last_row, std::string_view top, std::string_view bottom, std::string_view middle) {
  frame_char(x, 1, top);
  for (int y = 2; y < last_row; ++y) frame_char(x, y, middle);
  frame_char(x, last_row, bottom);
}

// " bytes" follows wherever the number ended. In drive mode a row of X stands in place of the
// number.
void size_line(int y, bool drive_mode, std::int64_t bytes) {
  text_at(7, y, red, drive_mode ? std::string("XXXXXXXXXXX") : std::to_string(bytes));
  console::text_color(blue);
  console::write(" bytes");
}

}  // namespace

void text_at(int x, int y, int fg, std::string_view cp866_text) {
  console::go_to_xy(x, y);
  console::text_color(fg);
  write_glyphs(cp866_text);
}

void centred_row(int row, int centre, int fg, std::string_view cp866_text) {
  constexpr std::size_t room = inside_right - inside_left + 1;
  std::string shown(cp866_text);
  // The room is 75 columns: a longer text keeps its last 72 characters behind the three dots.
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  // A text of 40 centred on 35 starts at 15. One of 75 would start at -2 and is moved to column 3,
  // so it ends at 77.
  const int x = std::max(inside_left, centre - static_cast<int>(shown.size() / 2));
  text_at(x, row, fg, shown);
}

// Cells run down a column before going on to the next. With 20 rows to a column, cell 25 is in the
// second column, five rows below the first cell.
int cell_x(const call_state& call, int k) { return first_cell_x + column_step * (k / call.panel.rows_per_col); }
int cell_y(const call_state& call, int k) { return first_cell_y + k % call.panel.rows_per_col; }

void draw_panel(const call_state& call) {
  const int max_row = call.panel.max_row;
  const int bg = shared().panel_color;
  draw_box(1, 1, 78, max_row + 3, black, bg);
  // draw_box leaves the window set to the box, which ends at column 79; from here on the whole
  // screen is used. The box starts at (1, 1), so positions stay the same.
  whole_screen_window();
  set_colors(black, bg);
  frame_column(26, max_row + 1, "╦"_cp866, "╩"_cp866, "║"_cp866);
  frame_char(2, 4, "╟"_cp866);
  frame_run(3, 25, 4, "─"_cp866);
  frame_char(26, 4, "╢"_cp866);
  frame_char(2, max_row + 1, "╠"_cp866);
  frame_run(3, 77, max_row + 1, "═"_cp866);
  // The rule just drawn ran over column 26, so the foot of the dividing line is put back.
  frame_char(26, max_row + 1, "╩"_cp866);
  frame_char(78, max_row + 1, "╣"_cp866);
  // Drawn after the rule, so that the feet of these lines replace its glyphs on row max_row + 1.
  for (int x : {39, 52, 65}) frame_column(x, max_row + 1, "╤"_cp866, "╧"_cp866, "│"_cp866);

  text_at(8, 2, red, "Ф a й л e p "_cp866);
  text_at(3, 3, red, std::string("Text Suite 1993-97 V").append(screens_version));
  text_at(6, 5, blue, "Active Drive is ");
  text_at(console::where_x(), 5, red, call.drive_mode ? std::string("*") : call.cur_dir.substr(0, 1));
  text_at(5, 6, blue, "Volume : ");
  // Drive mode puts the DOS version where the label goes; a disk without a label shows "Noname".
  const std::string volume = call.drive_mode              ? call.dos_version_text
                             : call.volume_label.empty() ? std::string("Noname")
                                                          : call.volume_label;
  text_at(console::where_x(), 6, red, volume);
  text_at(5, 7, blue, "Total disk size  is ");
  size_line(8, call.drive_mode, call.disk_size);
  text_at(6, 10, blue, "Free disk size is ");
  size_line(11, call.drive_mode, call.disk_free);
  centred_row(max_row + 2, 35, blue, call.drive_mode ? std::string("Drive Selector") : current_directory());
  centred_row(max_row + 3, 39, blue, shared().prompt_line);
  // count is the index of the last entry. Drives start at index 0, so one is added; in a directory
  // entry 0 is the parent cell and is left out of the number.
  text_at(8, max_row, blue,
          call.drive_mode ? std::to_string(call.count + 1) + " Drives Here" : std::to_string(call.count) + " files Here");
}

void draw_cell(const call_state& call, int x, int y, int index, bool highlighted) {
  if (highlighted)
    set_colors(white, blue);
  else
    set_colors(blue, shared().panel_color);
  // An index past the last entry draws 12 blanks, which wipes what an earlier page left in the
  // cell.
  const bool shown = index >= 0 && index <= call.count;
  text_at(x, y, highlighted ? white : blue,
          shown ? call.entries[static_cast<std::size_t>(index)].display : std::string(display_width, ' '));
}

void draw_list(const call_state& call, int start) {
  // last_fit is the last cell's number, not how many there are, so the loop includes it. Going
  // through the whole page also blanks the cells after the last entry.
  for (int k = 0; k <= call.panel.last_fit; ++k) draw_cell(call, cell_x(call, k), cell_y(call, k), start + k, false);
}

}  // namespace file_manager
