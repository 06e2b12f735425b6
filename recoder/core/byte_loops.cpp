#include "recoder/core/internal/byte_loops.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "recoder/core/block_source.h"
#include "recoder/core/digit_values.h"
#include "recoder/core/slots.h"

namespace recoder {

namespace {

constexpr std::uint8_t carriage_return = 13, line_feed = 10, escape_mark = '=';

// Runs `step` on every byte from the text slot's reading position to its
// end. A step writes at most Step::most_out bytes per byte it takes, at
// `out`, moving it on; `finish` writes what a step kept back. `run` may
// take up to Step::lookahead further bytes at once where the buffer holds
// them; near a block's end the bytes go one by one. The positions live in
// locals between refills and flushes: written through a byte pointer, a
// slot's own fields would have to be reloaded after every byte.
template <class Step>
outcome run_steps(Step step) {
  file_slot& in = state().slots[text_slot];
  file_slot& out = state().slots[output_slot];
  const std::uint8_t* from = in.buffer.get() + in.buf_pos;
  const std::uint8_t* from_end = in.buffer.get() + in.buf_count;
  std::uint8_t* to = out.buffer.get() + out.buf_pos;
  std::uint8_t* const to_end = out.buffer.get() + out.buffer_size;
  constexpr std::ptrdiff_t most_out = Step::most_out * (Step::lookahead + 1);
  const auto flush = [&]() -> outcome {
    out.buf_pos = static_cast<std::size_t>(to - out.buffer.get());
    outcome failed = slot_flush(output_slot, false);
    to = out.buffer.get();
    return failed;
  };
  for (;;) {
    if (to_end - to < most_out)
      if (outcome failed = flush()) return failed;
    if (from == from_end) {
      in.buf_pos = in.buf_count;
      const std::span<const std::uint8_t> block = next_slot_block(in);
      if (block.empty()) break;
      from = block.data();
      from_end = from + block.size();
      continue;
    }
    if (from_end - from <= Step::lookahead) {
      step(*from++, to);
      continue;
    }
    // As many turns as both buffers surely allow, with one test per turn.
    const std::ptrdiff_t turns = std::min(from_end - from - Step::lookahead, (to_end - to) / most_out);
    for (const std::uint8_t* const stop = from + turns; from < stop;) step.run(from, to);
  }
  if (to_end - to < most_out)
    if (outcome failed = flush()) return failed;
  step.finish(to);
  out.buf_pos = static_cast<std::size_t>(to - out.buffer.get());
  return std::nullopt;
}

// A step that takes its bytes one at a time.
template <class Step>
struct byte_wise {
  static constexpr int lookahead = 0;
  void run(const std::uint8_t*& from, std::uint8_t*& out) { static_cast<Step&>(*this)(*from++, out); }
  void finish(std::uint8_t*&) const {}
};

struct table_step : byte_wise<table_step> {
  static constexpr int most_out = 1;
  explicit table_step(const byte_table& t) : table(t) {}
  const byte_table& table;
  void operator()(std::uint8_t b, std::uint8_t*& out) const { *out++ = table[b]; }
};

struct dos_to_unix_step : byte_wise<dos_to_unix_step> {
  static constexpr int most_out = 1;
  void operator()(std::uint8_t b, std::uint8_t*& out) const {
    *out = b;
    out += b != carriage_return;
  }
};

struct unix_to_dos_step : byte_wise<unix_to_dos_step> {
  static constexpr int most_out = 2;
  std::uint8_t prev = 0;
  void operator()(std::uint8_t b, std::uint8_t*& out) {
    if (b == line_feed && prev != carriage_return) *out++ = carriage_return;
    *out++ = b;
    prev = b;
  }
};

// What is not a whole escape is written as it came; a "=" among it may
// start the next escape.
struct hex_escape_step {
  static constexpr int most_out = 3, lookahead = 2;
  enum : std::uint8_t { plain, after_mark, after_digit } seen = plain;
  std::uint8_t digit = 0;

  // Outside an escape a byte is written unless it is the mark; decided
  // without a branch, since plain text and escapes alternate at random.
  void take_plain(std::uint8_t b, std::uint8_t*& out) {
    const bool mark = b == escape_mark;
    *out = b;
    out += !mark;
    seen = mark ? after_mark : plain;
  }

  void operator()(std::uint8_t b, std::uint8_t*& out) {
    if (seen == plain) {
      take_plain(b, out);
      return;
    }
    if (const int value = digit_values[b]; value >= 0) {
      if (seen == after_mark) {
        digit = b;
        seen = after_digit;
      } else {
        *out++ = static_cast<std::uint8_t>(digit_values[digit] * 16 + value);
        seen = plain;
      }
      return;
    }
    finish(out);
    take_plain(b, out);
  }

  // A whole escape in the buffer is decoded at once; everything else goes
  // by the byte-wise rules.
  void run(const std::uint8_t*& from, std::uint8_t*& out) {
    if (seen == plain && from[0] == escape_mark) {
      const int high = digit_values[from[1]], low = digit_values[from[2]];
      if ((high | low) >= 0) {
        *out++ = static_cast<std::uint8_t>(high * 16 + low);
        from += 3;
        return;
      }
    }
    (*this)(*from++, out);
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
