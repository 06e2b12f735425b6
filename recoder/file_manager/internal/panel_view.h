// The panel on screen: its frame with the information area, the path and
// prompt rows under the list, and the list's cells.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen/console.h"
#include "recoder/file_manager/call_state.h"

namespace file_manager {

using console::black, console::blue, console::cyan, console::red, console::light_grey, console::light_red,
    console::yellow, console::white;

// Writes text from files and from the caller as glyphs at (x, y) of the
// current window in colour fg on the current background.
void text_at(int x, int y, int fg, std::string_view cp866_text);

// A row of the panel from column 3 to 77: centred on `centre` where it
// fits, its tail behind "..." where it does not.
void centred_row(int row, int centre, int fg, std::string_view cp866_text);

void draw_panel(const call_state& call);

// The page of cells that starts with entry `start` (0: the parent cell).
void draw_list(const call_state& call, int start);

// The cell at (x, y) showing entry `index`, plain or highlighted.
void draw_cell(const call_state& call, int x, int y, int index, bool highlighted);

// Screen column and row of cell k of a page.
int cell_x(const call_state& call, int k);
int cell_y(const call_state& call, int k);

}  // namespace file_manager
