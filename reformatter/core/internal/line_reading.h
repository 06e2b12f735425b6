// How a text of either kind is read line by line, the same over CP866
// bytes and over the units of a UTF-8 text: characters up to the line end
// (CR in a DOS text, one LF after it consumed too; LF in a UNIX text), at
// most `limit` of them, a longer line going on as the next.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "reformatter/core/internal/byte_scan.h"
#include "reformatter/core/text_file.h"

namespace reformatter {

template <class View, class Unit>
std::size_t position_of(View text, Unit wanted) {
  if constexpr (sizeof(Unit) == 1) {
    const void* found = std::memchr(text.data(), wanted, text.size());
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
  } else {
    return find_unit(text.data(), text.size(), wanted);
  }
}

template <class Reader>
void skip_line_end(Reader& source) {
  source.skip(1);  // the CR, or the LF of a UNIX text
  if (source.kind() == line_ends::cr && !source.eof() && source.peek_block()[0] == '\n') source.skip(1);
}

template <class Reader, class String>
void read_line_from(Reader& source, String& into, std::size_t limit) {
  using unit = typename String::value_type;
  const unit line_end = source.kind() == line_ends::lf ? '\n' : '\r';
  into.clear();
  while (!source.eof()) {
    const auto block = source.peek_block();
    const std::size_t room = limit - into.size();
    if (room == 0) {
      if (block[0] == line_end) skip_line_end(source);
      return;
    }
    const std::size_t span = std::min(block.size(), room);
    const std::size_t taken = position_of(block.substr(0, span), line_end);
    into.append(block.data(), taken);
    source.skip(taken);
    if (taken < span) {
      skip_line_end(source);
      return;
    }
  }
}

}  // namespace reformatter
