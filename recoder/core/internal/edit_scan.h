// Finding the places a pass over a text must look at, sixteen to
// sixty-four positions at a time: most of a text is copied as it stands,
// and the scan for what is not decides the pass's speed. The compiler's
// vector types turn each test into a few machine instructions on any
// target.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "recoder/core/internal/edit_bytes.h"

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
inline block blanks(block b) { return line_breaks(b) | (b == 9) | (b == ' '); }

// One bit per byte of `mask`, the first byte's lowest: on x86 a single
// instruction, where taking the mask apart in halves would pass it through
// memory or through a chain of moves.
inline std::uint32_t bits_of(block mask) {
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  std::uint32_t bits = 0;
  for (int i = 0; i < block_size; ++i) bits |= static_cast<std::uint32_t>(mask[i] & 1) << i;
  return bits;
#endif
}

// The first byte of `mask` that holds, or block_size.
inline int first_set(block mask) {
  return std::countr_zero(bits_of(mask) | (std::uint32_t{1} << block_size));
}

// Passes whose places lie about a line apart work in chunks at fixed
// steps instead, so that a chunk's test never waits on where the chunk
// before left the output, and copy each run between the places they act
// on with one chunk-wide store, of which only the run's length counts as
// written: a call to find each place and another to copy each run would
// cost more than the bytes themselves.
inline constexpr int chunk = 4 * block_size;

// One bit per position of the chunk at p that `test_at(q)`, a test of the
// sixteen positions from q, holds for, the first position's lowest.
template <class TestAt>
std::uint64_t chunk_positions(const std::uint8_t* p, TestAt test_at) {
  std::uint64_t bits = 0;
  // Unrolled, the shifts are constants and the loop's own steps are gone.
#pragma GCC unroll 4
  for (int i = 0; i < chunk / block_size; ++i)
    bits |= std::uint64_t{bits_of(test_at(p + i * block_size))} << (i * block_size);
  return bits;
}

// One bit per byte of the chunk at p that `test` holds for.
template <class Test>
std::uint64_t chunk_bits(const std::uint8_t* p, Test test) {
  return chunk_positions(p, [test](const std::uint8_t* q) { return test(load(q)); });
}

// One bit per byte of the chunk at p that is `wanted`.
inline std::uint64_t byte_bits(const std::uint8_t* p, std::uint8_t wanted) {
  return chunk_bits(p, [value = static_cast<signed char>(wanted)](block b) { return b == value; });
}

// One bit per position of the chunk at p whose next byte is a line break,
// from the chunk's own `breaks`: the next chunk's first byte stands after
// the last position.
inline std::uint64_t before_line_breaks(const std::uint8_t* p, std::uint64_t breaks) {
  return breaks >> 1 | std::uint64_t{is_line_break(p[chunk])} << (chunk - 1);
}

inline void store_chunk(const std::uint8_t* from, std::uint8_t* to) { std::memcpy(to, from, chunk); }

// Where a chunked step over a stretch stopped.
struct stretch_done {
  const std::uint8_t* next;  // the first position not yet decided
  std::uint8_t* to;          // where the written bytes end
};

// The first p in [from, to) that `match_byte(p)` accepts, else `to`;
// `match_block(p)` tests the sixteen positions from p at once, and
// `maybe_block(p)`, holding wherever match_block does, is a cheaper test
// that passes over two blocks at a time where neither can hold: in a
// text, most blocks hold nothing a correction looks at. A test of
// position p may read the bytes after p that the finder names, so the
// caller keeps that many bytes readable beyond `to`.
template <class Maybe, class Block, class Byte>
const std::uint8_t* find_first(const std::uint8_t* from, const std::uint8_t* to, Maybe maybe_block, Block match_block,
                               Byte match_byte) {
  while (to - from >= block_size) {
    if (to - from >= 2 * block_size && (bits_of(maybe_block(from)) | bits_of(maybe_block(from + block_size))) == 0) {
      from += 2 * block_size;
      continue;
    }
    if (const int at = first_set(match_block(from)); at < block_size) return from + at;
    from += block_size;
  }
  while (from < to && !match_byte(from)) ++from;
  return from;
}

// p[1] a line break: what every line-end finder needs first.
inline block next_is_line_break(const std::uint8_t* p) { return line_breaks(load(p + 1)); }

// The last byte of a line: p not a line break, p[1] one.
inline const std::uint8_t* find_line_end(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first(
      from, to, next_is_line_break, [](const std::uint8_t* p) { return ~line_breaks(load(p)) & next_is_line_break(p); },
      [](const std::uint8_t* p) { return !is_line_break(p[0]) && is_line_break(p[1]); });
}

// A space that ends a line: p a space, p[1] a line break.
inline block space_at_line_end(const std::uint8_t* p) { return (load(p) == ' ') & next_is_line_break(p); }
inline const std::uint8_t* find_space_at_line_end(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first(from, to, next_is_line_break, space_at_line_end,
                    [](const std::uint8_t* p) { return p[0] == ' ' && is_line_break(p[1]); });
}

// The last byte of a line, or a byte before a hyphen that ends a line:
// p not a line break, and p[1] a line break or p[1] "-" and p[2] a line
// break. Reads p[1] and p[2].
inline const std::uint8_t* find_line_end_or_hyphen(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first(
      from, to,
      [](const std::uint8_t* p) {
        const block next = load(p + 1);
        return line_breaks(next) | (next == '-');
      },
      [](const std::uint8_t* p) {
        const block next = load(p + 1);
        return ~line_breaks(load(p)) & (line_breaks(next) | ((next == '-') & line_breaks(load(p + 2))));
      },
      [](const std::uint8_t* p) {
        return !is_line_break(p[0]) && (is_line_break(p[1]) || (p[1] == '-' && is_line_break(p[2])));
      });
}

// A line break before a line's first byte: p a line break, p[1] none.
// Reads p[1].
inline const std::uint8_t* find_break_before_line(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first(
      from, to, [](const std::uint8_t* p) { return line_breaks(load(p)); },
      [](const std::uint8_t* p) { return line_breaks(load(p)) & ~next_is_line_break(p); },
      [](const std::uint8_t* p) { return is_line_break(p[0]) && !is_line_break(p[1]); });
}

// A line break before `first`, a byte that is none. Reads p[1].
inline const std::uint8_t* find_break_before(const std::uint8_t* from, const std::uint8_t* to, std::uint8_t first) {
  const auto at = [lane = static_cast<signed char>(first)](const std::uint8_t* p) {
    return line_breaks(load(p)) & (load(p + 1) == lane);
  };
  return find_first(from, to, at, at, [first](const std::uint8_t* p) { return is_line_break(p[0]) && p[1] == first; });
}

// Two spaces after a word: p not blank, p[1] and p[2] spaces. Reads p[1]
// and p[2]; blanks are too common in a text for a cheaper test to pass
// over many blocks.
inline block two_spaces_after_word(const std::uint8_t* p) {
  return ~blanks(load(p)) & (load(p + 1) == ' ') & (load(p + 2) == ' ');
}
inline const std::uint8_t* find_two_spaces_after_word(const std::uint8_t* from, const std::uint8_t* to) {
  return find_first(from, to, two_spaces_after_word, two_spaces_after_word,
                    [](const std::uint8_t* p) { return !is_blank(p[0]) && p[1] == ' ' && p[2] == ' '; });
}

}  // namespace recoder::scan
