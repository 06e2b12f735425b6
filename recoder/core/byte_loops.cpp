#include "recoder/core/byte_loops.h"

#include <algorithm>
#include <cstddef>

#include "recoder/core/slots.h"

namespace recoder {

namespace {

constexpr std::uint8_t carriage_return = 13, line_feed = 10, escape_mark = '=';

// Runs `step` on every byte from the text slot's reading position to its
// end. A step writes at most Step::most_out bytes at `out` and moves it on;
// `finish` writes what a step kept back. The positions live in locals
// between refills and flushes: written through a byte pointer, a slot's
// own fields would have to be reloaded after every byte.
template <class Step>
outcome run_steps(Step step) {
  file_slot& in = state().slots[text_slot];
  file_slot& out = state().slots[output_slot];
  const std::uint8_t* from = in.buffer.get() + in.buf_pos;
  const std::uint8_t* from_end = in.buffer.get() + in.buf_count;
  std::uint8_t* to = out.buffer.get() + out.buf_pos;
  std::uint8_t* const to_end = out.buffer.get() + out.buffer_size;
  const auto flush = [&]() -> outcome {
    out.buf_pos = static_cast<std::size_t>(to - out.buffer.get());
    outcome failed = slot_flush(output_slot, false);
    to = out.buffer.get();
    return failed;
  };
  for (;;) {
    if (to_end - to < Step::most_out)
      if (outcome failed = flush()) return failed;
    if (from == from_end) {
      in.buf_pos = in.buf_count;
      const std::uint8_t b = slot_read_next_block(in);
      if (in.at_end) break;
      step(b, to);
      from = in.buffer.get() + in.buf_pos;
      from_end = in.buffer.get() + in.buf_count;
      continue;
    }
    // As many steps as both buffers surely allow, with one test per byte.
    const std::ptrdiff_t steps = std::min(from_end - from, (to_end - to) / Step::most_out);
    for (const std::uint8_t* const stop = from + steps; from != stop;) step(*from++, to);
  }
  if (to_end - to < Step::most_out)
    if (outcome failed = flush()) return failed;
  step.finish(to);
  out.buf_pos = static_cast<std::size_t>(to - out.buffer.get());
  return std::nullopt;
}

struct table_step {
  static constexpr int most_out = 1;
  const byte_table& table;
  void operator()(std::uint8_t b, std::uint8_t*& out) const { *out++ = table[b]; }
  void finish(std::uint8_t*&) const {}
};

struct dos_to_unix_step {
  static constexpr int most_out = 1;
  void operator()(std::uint8_t b, std::uint8_t*& out) const {
    *out = b;
    out += b != carriage_return;
  }
  void finish(std::uint8_t*&) const {}
};

struct unix_to_dos_step {
  static constexpr int most_out = 2;
  std::uint8_t prev = 0;
  void operator()(std::uint8_t b, std::uint8_t*& out) {
    if (b == line_feed && prev != carriage_return) *out++ = carriage_return;
    *out++ = b;
    prev = b;
  }
  void finish(std::uint8_t*&) const {}
};

int hex_value(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// What is not a whole escape is written as it came; a "=" among it may
// start the next escape.
struct hex_escape_step {
  static constexpr int most_out = 3;
  enum { plain, after_mark, after_digit } seen = plain;
  std::uint8_t digit = 0;

  void operator()(std::uint8_t b, std::uint8_t*& out) {
    if (seen == plain) {
      if (b == escape_mark)
        seen = after_mark;
      else
        *out++ = b;
      return;
    }
    const int value = hex_value(b);
    if (seen == after_mark && value >= 0) {
      digit = b;
      seen = after_digit;
      return;
    }
    if (seen == after_digit && value >= 0) {
      *out++ = static_cast<std::uint8_t>(hex_value(digit) * 16 + value);
      seen = plain;
      return;
    }
    finish(out);
    if (b == escape_mark) {
      seen = after_mark;
    } else {
      *out++ = b;
      seen = plain;
    }
  }

  void finish(std::uint8_t*& out) {
    if (seen == plain) return;
    *out++ = escape_mark;
    if (seen == after_digit) *out++ = digit;
    seen = plain;
  }
};

}  // namespace

outcome recode_through_table(const byte_table& table) { return run_steps(table_step{table}); }
outcome recode_dos_to_unix() { return run_steps(dos_to_unix_step{}); }
outcome recode_unix_to_dos() { return run_steps(unix_to_dos_step{}); }
outcome decode_hex_escapes() { return run_steps(hex_escape_step{}); }

}  // namespace recoder
