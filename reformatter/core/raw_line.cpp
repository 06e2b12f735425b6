/*
 * Cuts raw lines out of the source's blocks, copying plain stretches whole and treating only the
 * special bytes one at a time. For "a[b\nc\n" the result is "ac" with three characters counted:
 * the "a", the "[" and the last LF.
 */
#include "reformatter/core/internal/raw_line.h"

#include <array>
#include <cstring>
#include <string_view>

#include "reformatter/core/internal/byte_scan.h"

namespace reformatter {

namespace {

constexpr std::array<char, 256> raw_chars = [] {
  std::array<char, 256> map{};
  for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(c);
  map['<'] = map['>'] = '"';
  map['\t'] = ' ';
  return map;
}();

// Reads up to and including the next LF; false when the text ends first or
// right after it.
bool skip_to_next_source_line(text_file& source) {
  for (std::string_view block; !(block = source.peek_block()).empty();) {
    const auto* lf = static_cast<const char*>(std::memchr(block.data(), '\n', block.size()));
    if (lf != nullptr) {
      source.skip(static_cast<std::size_t>(lf - block.data()) + 1);
      // At the end of the text there is no character left for the caller to join on, so this is
      // false even though an LF was found.
      return !source.eof();
    }
    source.skip(block.size());
  }
  return false;
}

}  // namespace

// The runs between the bytes that take a rule are copied whole.
raw_line read_raw_line(text_file& source, std::span<char> into) {
  raw_line read;
  while (read.length < into.size()) {
    // Cutting the view to the room left keeps the copy below within the buffer.
    const std::string_view ahead = source.peek_block().substr(0, into.size() - read.length);
    if (ahead.empty()) break;
    const std::size_t run = find_first_of<'\n', '[', '\r', '\t', '<', '>'>(ahead);
    std::memcpy(into.data() + read.length, ahead.data(), run);
    read.length += run;
    read.counted += static_cast<std::uint32_t>(run);
    source.skip(run);
    if (run == ahead.size()) {
      // Bytes in a run map to themselves, so no table lookup is needed.
      read.last_char = ahead.back();
      continue;
    }
    char c = source.read_char();
    ++read.counted;
    if (c == '[') {
      if (!skip_to_next_source_line(source)) break;
      c = source.read_char();
    }
    read.last_char = raw_chars[static_cast<unsigned char>(c)];
    // This also holds for an LF taken right after a dropped stretch. A line that exactly fills the
    // buffer leaves its LF unread, and the next raw line is then empty.
    if (c == '\n') break;
    if (c != '\r') into[read.length++] = read.last_char;
  }
  return read;
}

}  // namespace reformatter
