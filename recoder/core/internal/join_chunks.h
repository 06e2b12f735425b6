// The line joins of corrections 9 and 10 over a long stretch of a text
// block, a chunk at a time: a paragraph's lines are about a chunk long, so
// each chunk holds about one place to join, and it is found among the
// chunk's line breaks with no call and copied up to with one store.
#pragma once

#include <bit>
#include <cstdint>

#include "recoder/core/edit_operations.h"
#include "recoder/core/internal/edit_bytes.h"
#include "recoder/core/internal/edit_scan.h"

namespace recoder {

// Joins from `from` on, chunk by chunk while two chunks are left before
// `limit`, writing at `to` (room for every byte taken and a chunk more).
// `from` is a position to test, and every one before it is decided. The
// join rules: a byte that is no line break, then LF or CR LF, then a
// non-blank, goes with a space for the line end; with hyphens_too, a
// word byte, "-", the line end and a non-blank go as the word byte alone.
// The last position is handed back undecided unless a join took it: a
// hyphen that ends a line at the next chunk's first byte would drop it.
template <bool hyphens_too>
scan::stretch_done join_chunks(const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to,
                           edit_counts& counts) {
  using scan::chunk;
  const std::uint8_t* const first = from;
  int skip = 0;  // bytes at the chunk's start that a join in the chunk before took
  bool last_copied = false;
  for (; limit - from >= 2 * chunk; from += chunk) {
    const std::uint64_t breaks = scan::chunk_bits(from, scan::line_breaks);
    const std::uint64_t next_breaks = scan::before_line_breaks(from, breaks);
    // Bytes before a line break that are none: no other place joins, and
    // a join takes only line breaks after its place, so none of the places
    // lies among the bytes it took.
    std::uint64_t places = ~breaks & next_breaks;
    int kept = skip;  // the chunk's first byte not yet written
    for (; places != 0; places &= places - 1) {
      const int at = std::countr_zero(places);
      const std::uint8_t* const p = from + at;
      const int break_length = p[1] == line_feed_byte ? 1 : p[2] == line_feed_byte ? 2 : 0;
      if (break_length == 0 || is_blank(p[1 + break_length])) continue;
      const bool dos = break_length == 2;
      scan::store_chunk(from + kept, to);
      if (hyphens_too && *p == hyphen_byte && p > first && is_word_byte(p[-1])) {
        to += at - kept;
        ++(dos ? counts.dos_hyphens : counts.unix_hyphens);
      } else {
        to += at + 1 - kept;
        *to++ = space_byte;
      }
      ++(dos ? counts.dos_joins : counts.unix_joins);
      kept = at + 1 + break_length;
    }
    last_copied = kept < chunk;
    if (last_copied) {
      scan::store_chunk(from + kept, to);
      to += chunk - kept;
    }
    skip = last_copied ? 0 : kept - chunk;
  }
  if (last_copied) return {from - 1, to - 1};
  return {from + skip, to};
}

}  // namespace recoder
