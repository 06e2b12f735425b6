// Which characters Unicode classes as small and as capital letters, for the
// characters of a UTF-8 text that CP866 has no byte for.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace reformatter {

enum class letter_case : std::uint8_t { none, small, capital };

struct letter_range {
  char32_t first;
  char32_t last;
  letter_case kind;
};

extern const std::array<letter_range, 1306> letter_ranges;

inline letter_case case_of(char32_t c) {
  const auto after = std::upper_bound(letter_ranges.begin(), letter_ranges.end(), c,
                                      [](char32_t value, const letter_range& r) { return value < r.first; });
  if (after == letter_ranges.begin()) return letter_case::none;
  const letter_range& range = *(after - 1);
  return c <= range.last ? range.kind : letter_case::none;
}

}  // namespace reformatter
