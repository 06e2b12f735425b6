// The recoder's core never draws. Every trouble that the user must see in a
// message box comes back from the core as one of these values, and the
// screens show it and wait for a key; the caller then stops its action.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace recoder {

// The boxes of the catalogue that report trouble. The low-space box has two
// second lines: one refuses the output, the other only warns.
enum class failure_box {
  not_found,          // path
  cannot_open,        // path
  cannot_delete,      // path
  cannot_rename,      // path (old name), new_path
  write_error,        // number: the DOS error code
  low_space_refused,  // "Освободите хотя бы еще 100k"
  low_space_warning,  // "   (меньше 100 000 байт)"; the work goes on after it
  table_error,        // path, number: the line number
  no_memory,
  nothing_to_do,
};

struct failure {
  failure_box box;
  std::string path{};        // the whole path; the box shows its name and extension only
  std::string new_path{};    // the new name of a refused rename
  std::int64_t number = 0;   // DOS error code or line number

  bool operator==(const failure&) const = default;
};

// The write-error box for a failed DOS call, which reports reads too.
inline failure write_error(int dos_code) { return {failure_box::write_error, {}, {}, dos_code}; }

// Nothing, or the box that stopped the action.
using outcome = std::optional<failure>;

// Shown while the work goes on (the low-space warning): the screens draw the
// box and wait for a key before the call returns.
using notice_sink = std::function<void(const failure&)>;

}  // namespace recoder
