/*
 * Turns counts into a percentage line on the error stream, written only when the number changes.
 * The terminal check is made once, at construction, and clear() forgets the last percentage so
 * that the next show() draws again.
 */
#include "platform/runtime/progress_line.h"

#include <algorithm>

#include "platform/runtime/streams.h"

namespace platform {

namespace {
constexpr std::string_view wipe = "\r\x1b[K";
}

progress_line::progress_line() : on_terminal_(console_is_terminal(console_stream::error)) {}

void progress_line::show(std::string_view label, std::uint64_t done, std::uint64_t total) {
  if (!on_terminal_ || total < long_file) return;
  // Capping `done` keeps this at 100 or less; `total` is at least long_file here, so never zero.
  const int percent = static_cast<int>(std::min<std::uint64_t>(done, total) * 100 / total);
  if (percent == percent_) return;
  percent_ = percent;
  shown_ = true;
  std::string text(wipe);
  text.append(label).append(": ").append(std::to_string(percent)).append("%");
  write_console_bytes(console_stream::error, text);
}

void progress_line::clear() {
  percent_ = -1;
  if (!shown_) return;
  shown_ = false;
  write_console_bytes(console_stream::error, wipe);
}

}  // namespace platform
