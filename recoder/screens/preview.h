// The preview of the menu screen: the first lines of the loaded text as
// they stand from a file position on, kept as the file's own bytes (the
// screen shows them through the current table), and its colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace recoder {

inline constexpr int preview_line_count = 66;
inline constexpr std::size_t preview_width = 79;

struct preview_state {
  std::array<std::string, preview_line_count> lines;
  std::array<std::int64_t, preview_line_count> starts{};  // file position of each line's first byte
  std::array<bool, preview_line_count> empty{};           // true while a line got no character
  int color_index = 2;                                    // place 1..7 in the colour cycle
  int color = 7;
};

preview_state& preview();
// Start-up: no lines, the second colour of the cycle.
void reset_preview();

// Reads preview lines from file position pos of the loaded text: a line
// ends at a line end or after 79 characters, runs of line ends count as
// one (so empty lines are not shown), bell and tab become blanks.
void build_preview(std::int64_t pos);

void preview_home();       // from the start of the file
void preview_line_down();  // one line further, unless there is no second line
void preview_page_down();  // a screen less two lines further, unless that line is empty
void next_preview_color();

// A preview line as the "=hh" mode shows it: every "=" with two hex digits
// after it in the line becomes the byte they give.
std::string decode_hex_escapes_in_line(const std::string& line);

}  // namespace recoder
