// The text operations of the menu's two pages as the command line names
// them: a short English name, or the page and position ("A1" to "B10").
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace reformatter {

struct text_operation {
  std::string_view name;
  bool page_a;   // the page the position is on: normal_mode while it runs
  int position;  // 1 to 10, the menu choice
  std::string_view label;  // the menu's text, CP866
  std::string_view english;  // the label's sense, for a locale without Russian letters
};

// Every position that runs a text operation, page A first. Positions that
// run the operation of another keep their own label and code; a name they
// share is the other position's.
std::span<const text_operation> text_operations();

// The operation a name or a code stands for (either in any case); null
// when there is none, and for the page B position 9, which is no text
// operation.
const text_operation* find_operation(std::string_view name_or_code);

// "A1", "B10", ...
std::string code_of(const text_operation& operation);

}  // namespace reformatter
