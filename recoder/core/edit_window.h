// The look-ahead window of the editorial corrections: the next five bytes
// of the text that are not yet consumed. The window is a view of the text
// block itself, far wider than five, so that an operation scans and copies
// runs of bytes with no call per byte and no copy of its own; only the few
// bytes where one block meets the next are copied, into a small seam.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "recoder/core/block_source.h"

namespace recoder {

class look_ahead_window {
 public:
  static constexpr std::size_t width = 5;

  explicit look_ahead_window(block_source blocks) : blocks_(std::move(blocks)) { next = end = seam_.data(); }

  // The unconsumed bytes in view: w1 is *next.
  const std::uint8_t* next;
  const std::uint8_t* end;
  bool text_ended = false;  // nothing lies beyond `end`

  std::size_t in_view() const { return static_cast<std::size_t>(end - next); }
  bool empty() const { return next == end; }
  // How many of w1..w5 are valid once the window is filled.
  std::size_t look_count() const { return in_view() < width ? in_view() : width; }

  // Brings at least `wanted` bytes (up to five) into view, fewer only where
  // the text ends. Bytes before `next` may be gone afterwards.
  void fill_window(std::size_t wanted = width);
  void shift_window(std::size_t count = 1) { next += count; }

 private:
  // The seam holds the bytes left of one block and the first bytes of the
  // next; a view in it moves back into the block once past those left.
  static constexpr std::size_t seam_size = 64;

  bool block_in_view_to_its_end() const;
  void take_next_block();

  block_source blocks_;
  std::span<const std::uint8_t> block_;
  std::array<std::uint8_t, seam_size> seam_{};
  bool in_seam_ = true;
  std::size_t seam_left_ = 0;  // bytes of the earlier block at the seam's start
};

}  // namespace recoder
