// The value of every digit up to base 16, in either case, for the readers
// of numbers in user tables and of "=hh" escapes; -1 for every other byte.
#pragma once

#include <array>
#include <cstdint>

namespace recoder {

inline constexpr std::array<std::int8_t, 256> digit_values = [] {
  std::array<std::int8_t, 256> digits{};
  digits.fill(-1);
  for (int d = 0; d < 10; ++d) digits['0' + d] = static_cast<std::int8_t>(d);
  for (int d = 0; d < 6; ++d) digits['A' + d] = digits['a' + d] = static_cast<std::int8_t>(10 + d);
  return digits;
}();

}  // namespace recoder
