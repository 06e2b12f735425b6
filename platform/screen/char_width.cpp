#include "platform/screen/char_width.h"

#include <algorithm>

#include "platform/screen/internal/char_width_ranges.h"

namespace video {

int char_width(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return -1;
  if (c < 0x300) return 1;
  // Russian text, the common case, needs no look-up.
  if (c >= 0x400 && c < 0x483) return 1;
  if (c > 0x10FFFF) return -1;
  const auto after = std::upper_bound(width_ranges.begin(), width_ranges.end(), c,
                                      [](char32_t wanted, const width_range& r) { return wanted < r.first; });
  if (after == width_ranges.begin()) return 1;
  const width_range& range = *(after - 1);
  return c <= range.last ? range.width : 1;
}

}  // namespace video
