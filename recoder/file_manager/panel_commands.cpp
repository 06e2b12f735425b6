// F4, the drive selector, and F5 and F6, the short and the long panel.
#include <string>

#include "platform/dos/dos.h"
#include "platform/screen/console.h"
#include "recoder/file_manager/internal/commands.h"
#include "recoder/file_manager/internal/panel_view.h"
#include "recoder/file_manager/screen_toolkit.h"

namespace file_manager {

namespace {

constexpr char drive_letters[] = "ABCDEFGHIJKL";
constexpr int drive_table_size = 12;

// The current entry is remembered by its display form before the geometry changes; redraw then
// ends the key loop so that the new panel gets drawn.
void use_panel(call_state& call, const panel_geometry& panel) {
  call.remembered = call.current().display;
  call.panel = panel;
  call.redraw = true;
}

}  // namespace

std::vector<char> enumerate_drives() {
  std::vector<char> drives;
  const int reported = dos::select_disk(0);
  // The cap of 12 keeps i inside drive_letters however many drives are reported.
  for (int i = 0; i < reported && i < drive_table_size; ++i) {
    dos::select_disk(i);
    // Selecting a drive that is not there leaves another one current, so a letter is kept if the
    // drive reads back as selected.
    if (dos::current_drive() == i) drives.push_back(drive_letters[i]);
  }
  return drives;
}

void open_drive_selector(call_state& call) {
  if (call.drive_mode) return;
  call.drive_mode = true;
  // "C:\DOCS" becomes "C:\", which is also the text of that drive's cell, so remembered can be
  // matched to it.
  call.cur_dir = call.cur_dir.substr(0, 3);
  call.remembered = call.cur_dir;
  call.entries.clear();
  for (const char letter : call.drives) call.entries.push_back(drive_cell(letter));
  // With no drives found the list still gets one cell, so count below is 0 and not -1.
  if (call.entries.empty()) call.entries.push_back(drive_cell(call.cur_dir.front()));
  call.count = static_cast<int>(call.entries.size()) - 1;
  call.redraw = true;
}

void use_short_panel(call_state& call) {
  if (call.panel.max_row == short_panel.max_row) return;
  set_colors(black, black);
  // Row max_row + 4 is the last row of the long panel's box (y 1 plus height max_row + 3); the
  // short panel would leave its lower rows standing.
  console::window(1, 1, 80, long_panel.max_row + 4);
  console::clear_screen();
  whole_screen_window();
  use_panel(call, short_panel);
}

void use_long_panel(call_state& call) {
  if (call.panel.max_row == long_panel.max_row) return;
  use_panel(call, long_panel);
}

}  // namespace file_manager
