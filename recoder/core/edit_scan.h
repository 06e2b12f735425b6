// Finding the next byte an editorial correction must look at, sixteen
// bytes at a time: most of a text is copied as it stands, and the scan for
// what is not decides the pass's speed. The compiler's vector types turn
// each test into a few machine instructions on any target.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace recoder::scan {

using block = signed char __attribute__((vector_size(16)));
inline constexpr int block_size = 16;

inline block load(const std::uint8_t* p) {
  block b;
  std::memcpy(&b, p, sizeof b);
  return b;
}

// Each byte of a mask is all ones where its test holds, else zero.
inline block line_breaks(block b) { return (b == 10) | (b == 13); }

// The first byte of `mask` that holds, or block_size.
inline int first_set(block mask) {
  std::uint64_t half[2];
  std::memcpy(half, &mask, sizeof half);
  if constexpr (std::endian::native == std::endian::little) {
    if (half[0]) return std::countr_zero(half[0]) / 8;
    if (half[1]) return 8 + std::countr_zero(half[1]) / 8;
  } else {
    if (half[0]) return std::countl_zero(half[0]) / 8;
    if (half[1]) return 8 + std::countl_zero(half[1]) / 8;
  }
  return block_size;
}

// The first p in [from, to) for which `match_byte(p)` holds, else `to`.
// `match_block(p)` tests the sixteen bytes from p at once and may read up
// to `reach` bytes beyond them.
template <int reach, class Block, class Byte>
const std::uint8_t* find_first(const std::uint8_t* from, const std::uint8_t* to, Block match_block, Byte match_byte) {
  for (; to - from >= block_size + reach; from += block_size)
    if (const int at = first_set(match_block(from)); at < block_size) return from + at;
  while (from < to && !match_byte(from)) ++from;
  return from;
}

inline bool is_break(std::uint8_t b) { return b == 10 || b == 13; }

inline const std::uint8_t* find_line_break(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first<0>(
      from, to, [](const std::uint8_t* p) { return line_breaks(load(p)); },
      [](const std::uint8_t* p) { return is_break(*p); });
}

// A line break, or a hyphen that ends a line; it reads p[1] of the last p
// too.
inline const std::uint8_t* find_line_break_or_hyphen_before_one(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first<1>(
      from, to,
      [](const std::uint8_t* p) {
        const block here = load(p);
        return line_breaks(here) | ((here == '-') & line_breaks(load(p + 1)));
      },
      [](const std::uint8_t* p) { return is_break(*p) || (*p == '-' && is_break(p[1])); });
}

// The first p in [from, to) where p[0] and p[1] are spaces; it reads p[1]
// of the last p too.
inline const std::uint8_t* find_two_spaces(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first<1>(
      from, to, [](const std::uint8_t* p) { return (load(p) == ' ') & (load(p + 1) == ' '); },
      [](const std::uint8_t* p) { return p[0] == ' ' && p[1] == ' '; });
}

}  // namespace recoder::scan
