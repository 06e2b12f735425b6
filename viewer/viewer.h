// The viewer's one screen: the text over 24 rows, a status row under it,
// paged by the keys until one of the keys that end it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/streams.h"
#include "viewer/text_encoding.h"

namespace viewer {

inline constexpr int text_rows_shown = 24;
inline constexpr int status_row = 25;

struct viewer_options {
  // Read the text in this encoding instead of the one recognised.
  std::optional<text_encoding> encoding;
  // The name the status row shows in place of the file's (standard input's).
  std::optional<std::string_view> shown_name;
};

// Shows the file at dos_path until Esc, q, F10 or F3. 0, or 1 when the file cannot be
// read (after saying so on the screen and waiting for a key).
int run_viewer(std::string_view dos_path, const viewer_options& options = {});
// Shows an open file of `size` bytes the same way.
int run_viewer(platform::stream file, std::int64_t size, const viewer_options& options);

}  // namespace viewer
