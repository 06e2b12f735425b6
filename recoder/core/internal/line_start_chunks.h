// Corrections 1 to 4 and 6 over a long stretch of a text block, a chunk
// at a time: a text's lines are about a chunk long, so each chunk holds
// about one line start, found among the chunk's line breaks.
#pragma once

#include <cstdint>

#include "recoder/core/internal/edit_scan.h"
#include "recoder/core/internal/place_chunks.h"

namespace recoder {

// Puts `times` (1 or 2) bytes `inserted` before the first byte of every
// line that starts in the stretch after a line break and holds a byte
// that is none. Writes at `to`, with room for twice the bytes taken and a
// chunk more; adds the bytes put in to `fixes`.
inline scan::stretch_done insert_at_line_starts(const std::uint8_t* from, const std::uint8_t* limit,
                                                std::uint8_t* to, std::uint8_t inserted, int times,
                                                std::int64_t& fixes) {
  return place_chunks::change_at_places(
      from, limit, to, fixes,
      [](const std::uint8_t* p) {
        const std::uint64_t breaks = scan::chunk_bits(p, scan::line_breaks);
        return breaks & ~scan::before_line_breaks(p, breaks);
      },
      [inserted, times](std::uint8_t*& at, const std::uint8_t*) {
        at[0] = at[1] = inserted;
        at += times;
        return place_chunks::place_change{0, times};
      });
}

// Drops the first byte of every line that starts in the stretch after a
// line break with `removed` (no line break). Writes at `to`, with room for
// the bytes taken and a chunk more; adds the bytes dropped to `fixes`.
inline scan::stretch_done remove_at_line_starts(const std::uint8_t* from, const std::uint8_t* limit,
                                                std::uint8_t* to, std::uint8_t removed, std::int64_t& fixes) {
  return place_chunks::change_at_places(
      from, limit, to, fixes,
      [removed](const std::uint8_t* p) {
        return scan::chunk_bits(p, scan::line_breaks) & scan::byte_bits(p + 1, removed);
      },
      [](std::uint8_t*&, const std::uint8_t*) { return place_chunks::place_change{1, 1}; });
}

}  // namespace recoder
