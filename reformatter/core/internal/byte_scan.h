// Scans over a line or a block for the few bytes a rule looks at, sixteen
// bytes a step: the text between them is copied or left alone as a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace reformatter {

namespace byte_scan {

using lanes = unsigned char __attribute__((vector_size(16)));
inline constexpr std::size_t width = sizeof(lanes);

inline lanes load(const char* at) {
  lanes v;
  std::memcpy(&v, at, width);
  return v;
}

inline lanes matching(lanes v, unsigned char byte) {
  lanes splat;
  std::memset(&splat, byte, width);
  return reinterpret_cast<lanes>(v == splat);
}

inline bool any(lanes v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, width);
  return (halves[0] | halves[1]) != 0;
}

// The same for the character units of a UTF-8 text, four a step.
using unit_lanes = char32_t __attribute__((vector_size(16)));
inline constexpr std::size_t unit_width = sizeof(unit_lanes) / sizeof(char32_t);

inline unit_lanes load_units(const char32_t* at) {
  unit_lanes v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

template <class Lanes>
bool any_unit(Lanes v) {
  static_assert(sizeof v == 16);
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace byte_scan

// The position of the first byte of `text` that is one of `bytes`, or
// text.size() when there is none.
template <unsigned char... bytes>
std::size_t find_first_of(std::string_view text) {
  const char* const p = text.data();
  std::size_t i = 0;
  for (; i + byte_scan::width <= text.size(); i += byte_scan::width) {
    const byte_scan::lanes v = byte_scan::load(p + i);
    if (byte_scan::any((byte_scan::matching(v, bytes) | ...))) break;
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (((c == bytes) || ...)) return i;
  }
  return text.size();
}

// True when `byte` stands twice in a row somewhere in `text`.
inline bool holds_pair_of(std::string_view text, unsigned char byte) {
  const char* const p = text.data();
  std::size_t i = 0;
  for (; i + byte_scan::width < text.size(); i += byte_scan::width) {
    const auto here = byte_scan::matching(byte_scan::load(p + i), byte);
    const auto next = byte_scan::matching(byte_scan::load(p + i + 1), byte);
    if (byte_scan::any(here & next)) return true;
  }
  for (; i + 1 < text.size(); ++i)
    if (static_cast<unsigned char>(p[i]) == byte && static_cast<unsigned char>(p[i + 1]) == byte) return true;
  return false;
}

// The position of the first unit of text[0, size) that is one of `units`,
// or `size` when there is none.
template <char32_t... units>
std::size_t find_first_unit_of(const char32_t* text, std::size_t size) {
  std::size_t i = 0;
  for (; i + byte_scan::unit_width <= size; i += byte_scan::unit_width) {
    const byte_scan::unit_lanes v = byte_scan::load_units(text + i);
    if (byte_scan::any_unit(((v == units) | ...))) break;
  }
  for (; i < size; ++i)
    if (((text[i] == units) || ...)) return i;
  return size;
}

inline std::size_t find_unit(const char32_t* text, std::size_t size, char32_t unit) {
  std::size_t i = 0;
  for (; i + byte_scan::unit_width <= size; i += byte_scan::unit_width)
    if (byte_scan::any_unit(byte_scan::load_units(text + i) == unit)) break;
  for (; i < size; ++i)
    if (text[i] == unit) return i;
  return size;
}

// True when `unit` stands twice in a row somewhere in text[0, size).
inline bool holds_pair_of_units(const char32_t* text, std::size_t size, char32_t unit) {
  std::size_t i = 0;
  for (; i + byte_scan::unit_width < size; i += byte_scan::unit_width) {
    const auto here = byte_scan::load_units(text + i) == unit;
    const auto next = byte_scan::load_units(text + i + 1) == unit;
    if (byte_scan::any_unit(here & next)) return true;
  }
  for (; i + 1 < size; ++i)
    if (text[i] == unit && text[i + 1] == unit) return true;
  return false;
}

}  // namespace reformatter
