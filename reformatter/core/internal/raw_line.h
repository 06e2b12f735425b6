// The raw lines that splitting cuts: everything up to and including the
// next LF, less its CRs and LFs, with tabs as spaces and angle brackets as
// quotes. A "[" drops the rest of its source line and joins the next one
// on; the character after the dropped stretch is taken as it comes, even
// another "[". The same for DOS and UNIX texts, since only LF ends one, and
// for CP866 bytes and the characters of a UTF-8 text alike.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "reformatter/core/internal/byte_scan.h"
#include "reformatter/core/internal/line_reading.h"

namespace reformatter {

template <class Unit>
struct raw_line {
  std::size_t length = 0;
  // Every character read, except the stretch a "[" drops and the one read
  // after it; they drive the progress bar.
  std::uint32_t counted = 0;
  Unit last_char = 0;  // the last one read, as stored
};

namespace raw_lines {

template <class View>
std::size_t first_stop(View text) {
  if constexpr (sizeof(typename View::value_type) == 1) {
    return find_first_of<'\n', '[', '\r', '\t', '<', '>'>(text);
  } else {
    return find_first_unit_of<U'\n', U'[', U'\r', U'\t', U'<', U'>'>(text.data(), text.size());
  }
}

template <class Unit>
Unit as_stored(Unit c) {
  if (c == '<' || c == '>') return '"';
  if (c == '\t') return ' ';
  return c;
}

// Reads up to and including the next LF; false when the text ends first or
// right after it.
template <class Reader>
bool skip_to_next_source_line(Reader& source) {
  for (auto block = source.peek_block(); !block.empty(); block = source.peek_block()) {
    const std::size_t lf = position_of(block, static_cast<typename decltype(block)::value_type>('\n'));
    if (lf < block.size()) {
      source.skip(lf + 1);
      return !source.eof();
    }
    source.skip(block.size());
  }
  return false;
}

}  // namespace raw_lines

// Reads the next raw line into `into`, at most into.size() characters: a
// longer one goes on as the next raw line. The runs between the characters
// that take a rule are copied whole.
template <class Reader, class Unit>
raw_line<Unit> read_raw_line(Reader& source, std::span<Unit> into) {
  raw_line<Unit> read;
  while (read.length < into.size()) {
    const auto ahead = source.peek_block().substr(0, into.size() - read.length);
    if (ahead.empty()) break;
    const std::size_t run = raw_lines::first_stop(ahead);
    std::copy_n(ahead.data(), run, into.data() + read.length);
    read.length += run;
    read.counted += static_cast<std::uint32_t>(run);
    source.skip(run);
    if (run == ahead.size()) {
      read.last_char = ahead.back();
      continue;
    }
    Unit c = source.read_char();
    ++read.counted;
    if (c == '[') {
      if (!raw_lines::skip_to_next_source_line(source)) break;
      c = source.read_char();
    }
    read.last_char = raw_lines::as_stored(c);
    if (c == '\n') break;
    if (c != '\r') into[read.length++] = read.last_char;
  }
  return read;
}

}  // namespace reformatter
