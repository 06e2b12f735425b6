// The menu's positions, one row each: what the menu shows there, what Enter
// runs, what the command line calls it and what it leaves on the disk. The
// menu, the dispatcher, the batch form, its listing and the fuzz target all
// read this one table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace reformatter {

// What a run leaves beside the file's name.
enum class writes {
  text_and_backup,  // the file anew, its old text under the backup name
  parts,            // numbered parts beside the file, which stays as it was
};

struct text_operation {
  std::string_view name;  // the command line's; empty where nothing runs
  bool page_a;            // the page the position is on: normal_mode while it runs
  int position;           // 1 to positions_per_page, the menu choice
  int indent;             // spaces before the label in the menu's cell
  std::string_view label;  // CP866
  std::string_view sample;  // shown after the label: the letters the code page moves
  void (*run)();           // null: the position runs no text operation
  writes output;
  std::string_view english;  // the label's sense, for a locale without Russian letters
};

inline constexpr int positions_per_page = 10;
// The menu's cell for a position: the indent, the label and the sample fit
// it.
inline constexpr std::size_t menu_cell_width = 23;

// The row at a menu position; null outside the pages.
const text_operation* operation_at(bool page_a, int position);

// Every position that runs a text operation, page A first. Positions that
// run the operation of another keep their own label and code; a name they
// share is the other position's.
std::span<const text_operation> text_operations();

// The positions that run nothing, in menu order.
std::span<const text_operation> idle_positions();

// The operation a name or a code stands for (either in any case); null
// when there is none, and for a position that runs no text operation.
const text_operation* find_operation(std::string_view name_or_code);

// "A1", "B10", ...
std::string code_of(const text_operation& operation);

}  // namespace reformatter
