// The look-ahead window of the editorial corrections: the next five bytes
// of the text that are not yet consumed. The bytes are held in a block far
// wider than five, so that an operation scans and copies runs of them
// with no call per byte; fill_window is needed only when fewer than five
// are left in view.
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

  explicit look_ahead_window(block_source blocks) : blocks_(std::move(blocks)) {}

  // The unconsumed bytes in view: w1 is *next.
  const std::uint8_t* next = storage_.data();
  const std::uint8_t* end = storage_.data();
  bool text_ended = false;  // nothing lies beyond `end`

  std::size_t in_view() const { return static_cast<std::size_t>(end - next); }
  bool empty() const { return next == end; }
  // How many of w1..w5 are valid once the window is filled.
  std::size_t look_count() const { return in_view() < width ? in_view() : width; }

  // Brings at least `wanted` bytes into view, fewer only where the text
  // ends; it takes as many as the block holds, so calls stay rare.
  void fill_window(std::size_t wanted = width);
  void shift_window(std::size_t count = 1) { next += count; }

 private:
  static constexpr std::size_t capacity = 1 << 15;

  block_source blocks_;
  std::span<const std::uint8_t> pending_;  // what the last block still holds
  std::array<std::uint8_t, capacity> storage_{};
};

}  // namespace recoder
