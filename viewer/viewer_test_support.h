// What the viewer's tests share: a folder of their own, files opened and
// counted, rows read back as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/runtime/cp866.h"
#include "viewer/text_rows.h"

namespace viewer {

class viewer_dir : public dos_dir {};

// A row's characters as UTF-8, blanks at its end left out.
inline std::string text_of(const shown_row& row) {
  std::string text;
  for (const char32_t c : row.text) cp866::append_utf8(text, c);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Opens the file and counts it whole, slice by slice.
inline void open_counted(text_rows& rows, std::string_view name, const row_layout& layout = {}) {
  ASSERT_EQ(rows.open(name), 0);
  rows.set_layout(layout);
  while (!rows.count_some()) {
  }
}

// Where each row starts, walking the file forward.
inline std::vector<std::int64_t> row_starts(text_rows& rows) {
  std::vector<std::int64_t> starts{0};
  for (std::int64_t at = rows.next_row(0); at < rows.size(); at = rows.next_row(at)) starts.push_back(at);
  return starts;
}

}  // namespace viewer
