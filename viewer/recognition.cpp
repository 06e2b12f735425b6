#include "viewer/recognition.h"

#include <vector>

namespace viewer {

// Valid UTF-8 that holds a character beyond ASCII is UTF-8; anything else
// the PC's own code page.
text_encoding recognised_encoding(text_rows& rows) {
  std::vector<std::uint8_t> start(recognition_bytes);
  const std::size_t got = rows.read(0, start.data(), start.size());
  const bool whole = static_cast<std::int64_t>(got) >= rows.size();
  bool beyond_ascii = false;
  for (const std::uint8_t *at = start.data(), *end = at + got; at < end;) {
    const decoded c = decode(text_encoding::utf8, at, end);
    if (c.length == 0 && !whole) break;  // cut by the 64 KB
    if (c.length == 0 || (c.length == 1 && *at >= 0x80)) return text_encoding::cp866;
    beyond_ascii = beyond_ascii || c.length > 1;
    at += c.length;
  }
  return beyond_ascii ? text_encoding::utf8 : text_encoding::cp866;
}

}  // namespace viewer
