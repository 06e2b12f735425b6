// The line-start corrections (1 to 4 and 6) over a long stretch of a text
// block, a chunk at a time, as join_chunks joins lines: a text's lines are
// about a chunk long, so each chunk holds about one line start. It is
// found among the chunk's line breaks with no call and copied up to with
// one store; a call to find each line and another to copy it cost more
// than the line's bytes.
#pragma once

#include <bit>
#include <cstdint>

#include "recoder/core/internal/edit_bytes.h"
#include "recoder/core/internal/edit_scan.h"

namespace recoder {

namespace line_starts {

// From `from` on, chunk by chunk while two chunks are left before `limit`:
// every place of `places_of(chunk)` (a line break) is copied, then
// `change(to)` writes what goes after it and gives how many of the bytes
// after it it drops.
template <class Places, class Change>
scan::stretch_done change_after_breaks(const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to,
                                       std::int64_t& changed, Places places_of, Change change) {
  using scan::chunk;
  std::int64_t count = 0;  // in a register: a store at `to` could be one into `changed`
  int skip = 0;            // bytes at the chunk's start dropped after a place in the chunk before
  for (; limit - from >= 2 * chunk; from += chunk) {
    int kept = skip;  // the chunk's first byte not yet written
    for (std::uint64_t places = places_of(from); places != 0; places &= places - 1) {
      const int at = std::countr_zero(places);
      scan::store_chunk(from + kept, to);
      to += at + 1 - kept;
      kept = at + 1 + change(to);
      ++count;
    }
    if (kept < chunk) {
      scan::store_chunk(from + kept, to);
      to += chunk - kept;
      kept = chunk;
    }
    skip = kept - chunk;
  }
  changed += count;
  return {from + skip, to};
}

}  // namespace line_starts

// Puts `times` (1 or 2) bytes `inserted` before the first byte of every
// line that starts in the stretch after a line break and holds a byte
// that is none. Writes at `to`, with room for twice the bytes taken and a
// chunk more; adds the lines changed to `lines`.
inline scan::stretch_done insert_at_line_starts(const std::uint8_t* from, const std::uint8_t* limit,
                                                std::uint8_t* to, std::uint8_t inserted, int times,
                                                std::int64_t& lines) {
  return line_starts::change_after_breaks(
      from, limit, to, lines,
      [](const std::uint8_t* p) {
        const std::uint64_t breaks = scan::chunk_bits(p, scan::line_breaks);
        const std::uint64_t next_breaks =
            breaks >> 1 | std::uint64_t{is_line_break(p[scan::chunk])} << (scan::chunk - 1);
        return breaks & ~next_breaks;
      },
      [inserted, times](std::uint8_t*& at) {
        at[0] = at[1] = inserted;
        at += times;
        return 0;
      });
}

// Drops the first byte of every line that starts in the stretch after a
// line break with `removed` (no line break). Writes at `to`, with room for
// the bytes taken and a chunk more; adds the bytes dropped to `dropped`.
inline scan::stretch_done remove_at_line_starts(const std::uint8_t* from, const std::uint8_t* limit,
                                                std::uint8_t* to, std::uint8_t removed, std::int64_t& dropped) {
  return line_starts::change_after_breaks(
      from, limit, to, dropped,
      [first = static_cast<signed char>(removed)](const std::uint8_t* p) {
        return scan::chunk_bits(p, scan::line_breaks) &
               scan::chunk_bits(p + 1, [first](scan::block b) { return b == first; });
      },
      [](std::uint8_t*&) { return 1; });
}

}  // namespace recoder
