// The editorial corrections (corrections.h), each over the look-ahead window
// into the output, counting what it changed.
#pragma once

#include <cstdint>

#include "recoder/core/corrections.h"
#include "recoder/core/edit_output.h"
#include "recoder/core/edit_window.h"

namespace recoder {

// 64-bit, so that no count of a text of many gigabytes wraps.
struct edit_counts {
  std::int64_t fix_count = 0;  // operations 1 to 8
  std::int64_t dos_joins = 0, unix_joins = 0, dos_hyphens = 0, unix_hyphens = 0;  // 9 and 10
  bool operator==(const edit_counts&) const = default;
};

// Runs operation `op` from the window's position to the end of the text,
// or until a write fails (out.failed() then tells). An op that is no
// correction copies the text unchanged.
edit_counts run_edit_operation(int op, look_ahead_window& window, edit_output& out);

}  // namespace recoder
