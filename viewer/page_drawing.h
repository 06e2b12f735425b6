// What the viewer puts on the screen: a page of text rows or of bytes in
// hex, the status row, the help, and the line the status row asks on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/text_rows.h"
#include "viewer/text_search.h"

namespace viewer {

inline constexpr std::uint8_t text_attr = 0x07;    // light grey on black
inline constexpr std::uint8_t found_attr = 0x70;   // black on light grey
inline constexpr std::uint8_t status_attr = 0x30;  // black on cyan
inline constexpr int hex_bytes_per_row = 16;

// Row `row` of the screen: `cells` from the left, the found text in
// found_attr, blanks after.
void draw_text_row(int row, const shown_row& cells, const std::optional<found_text>& found);
// Rows of 16 bytes from `top` on: their offset, the bytes in hex and the
// characters they are in `encoding`.
void draw_hex_page(text_rows& rows, std::int64_t top, const std::optional<found_text>& found);
// CP866 text in status_attr over the whole row, cut to fit.
void put_status(std::string_view cp866_text);
// The keys, until one is pressed.
void show_help();
// Asks for a line on the status row; nothing when Esc is pressed. What is
// typed comes in the user's set, as Unicode.
std::optional<std::u32string> ask_on_status_row(std::string_view cp866_prompt);

}  // namespace viewer
