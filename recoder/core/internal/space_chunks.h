// Corrections 5, 7 and 8 over a long stretch of a text block, a chunk at a
// time: a blank ending a line and a word's double blank are a few bytes in
// each line, and a text's words are too full of single blanks for a
// finder to pass over many blocks at once.
#pragma once

#include <cstdint>

#include "recoder/core/internal/edit_bytes.h"
#include "recoder/core/internal/edit_scan.h"
#include "recoder/core/internal/place_chunks.h"

namespace recoder {

// Drops every space that ends a line in the stretch. Writes at `to`, with
// room for the bytes taken and a chunk more; adds the spaces dropped to
// `fixes`.
inline scan::stretch_done drop_spaces_at_line_ends(const std::uint8_t* from, const std::uint8_t* limit,
                                                   std::uint8_t* to, std::int64_t& fixes) {
  return place_chunks::change_at_places(
      from, limit, to, fixes, [](const std::uint8_t* p) { return scan::chunk_positions(p, scan::space_at_line_end); },
      [](std::uint8_t*& at, const std::uint8_t*) {
        --at;
        return place_chunks::place_change{0, 1};
      });
}

// After a byte that is no blank, two spaces before a byte that is neither
// space nor tab go as one; with three_too, so do three. Writes at `to`,
// with room for the bytes taken and a chunk more; adds the spaces dropped
// to `fixes`.
inline scan::stretch_done squeeze_spaces_after_words(const std::uint8_t* from, const std::uint8_t* limit,
                                                     std::uint8_t* to, bool three_too, std::int64_t& fixes) {
  const auto space_or_tab = [](scan::block b) { return (b == ' ') | (b == tab_byte); };
  return place_chunks::change_at_places(
      from, limit, to, fixes,
      [&](const std::uint8_t* p) {
        return scan::chunk_positions(p, [&](const std::uint8_t* q) {
          const scan::block third = scan::load(q + 3);
          scan::block ends = ~space_or_tab(third);
          if (three_too) ends |= (third == ' ') & ~space_or_tab(scan::load(q + 4));
          return scan::two_spaces_after_word(q) & ends;
        });
      },
      // One space stays (the run's store may end before it); a third
      // space is there only where three go.
      [](std::uint8_t*& at, const std::uint8_t* place) {
        *at++ = space_byte;
        const int three = place[3] == space_byte;
        return place_chunks::place_change{2 + three, 1 + three};
      });
}

}  // namespace recoder
