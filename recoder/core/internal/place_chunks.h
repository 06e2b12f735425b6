// The step shared by the corrections that change a text at single places
// (line starts, spaces), over a long stretch of a text block a chunk at a
// time: the places are a mask of the chunk's bytes, found with no call,
// and the run up to each is copied with one store. A call to find each
// place and another to copy each run cost more than the run's bytes.
#pragma once

#include <bit>
#include <cstdint>

#include "recoder/core/internal/edit_scan.h"

namespace recoder::place_chunks {

// What a change did after copying its place.
struct place_change {
  int consumed;  // bytes after the place it took, written or dropped
  int fixes;     // what it counts
};

// From `from` on, chunk by chunk while two chunks are left before `limit`:
// every place of `places_of(chunk)` is copied, then `change(to, place)`
// writes at `to` what goes after it (or takes the place back), moving
// `to` on. `from` is a position to test, and every one before it is
// decided; the places of a chunk lie after the bytes a change before
// took. Adds the fixes to `fixes`.
template <class Places, class Change>
scan::stretch_done change_at_places(const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to,
                                    std::int64_t& fixes, Places places_of, Change change) {
  using scan::chunk;
  std::int64_t count = 0;  // in a register: a store at `to` could be one into `fixes`
  int skip = 0;            // bytes at the chunk's start that a change in the chunk before took
  for (; limit - from >= 2 * chunk; from += chunk) {
    int kept = skip;  // the chunk's first byte not yet written
    for (std::uint64_t places = places_of(from); places != 0; places &= places - 1) {
      const int at = std::countr_zero(places);
      scan::store_chunk(from + kept, to);
      to += at + 1 - kept;
      const place_change done = change(to, from + at);
      kept = at + 1 + done.consumed;
      count += done.fixes;
    }
    if (kept < chunk) {
      scan::store_chunk(from + kept, to);
      to += chunk - kept;
      kept = chunk;
    }
    skip = kept - chunk;
  }
  fixes += count;
  return {from + skip, to};
}

}  // namespace recoder::place_chunks
