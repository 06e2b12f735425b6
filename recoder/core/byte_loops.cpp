#include "recoder/core/internal/byte_loops.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "recoder/core/block_source.h"
#include "recoder/core/digit_values.h"
#include "recoder/core/internal/edit_scan.h"
#include "recoder/core/slots.h"

namespace recoder {

namespace {

constexpr std::uint8_t carriage_return = 13, line_feed = 10, escape_mark = '=';

// The first `wanted` in [from, end), else end.
const std::uint8_t* find_byte(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t wanted) {
  const void* found = std::memchr(from, wanted, static_cast<std::size_t>(end - from));
  return found ? static_cast<const std::uint8_t*>(found) : end;
}

void copy_run(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to) {
  const auto count = static_cast<std::size_t>(end - from);
  std::memcpy(to, from, count);
  to += count;
}

// Runs `step` over every byte from the text slot's reading position to its
// end, a stretch of the buffered block at a time: `step.run(from, end, to)`
// takes all of [from, end) and writes at `to`, moving it on, at most
// Step::most_out bytes per byte it takes plus what it kept back from an
// earlier stretch; `finish` writes what it still keeps back. A stretch is
// as long as the output buffer surely has room for, and Step::spare bytes
// more (for what is kept back, and for stores past what a step counts as
// written), so a step never looks at the room left. The positions live in locals between
// refills and flushes: written through a byte pointer, a slot's own fields
// would have to be reloaded after every byte.
template <class Step>
outcome run_steps(Step step) {
  file_slot& in = state().slots[text_slot];
  file_slot& out = state().slots[output_slot];
  const std::uint8_t* from = in.buffer.get() + in.buf_pos;
  const std::uint8_t* from_end = in.buffer.get() + in.buf_count;
  std::uint8_t* to = out.buffer.get() + out.buf_pos;
  std::uint8_t* const to_end = out.buffer.get() + out.buffer_size;
  constexpr std::ptrdiff_t least_room = Step::most_out + Step::spare;
  const auto flush = [&]() -> outcome {
    out.buf_pos = static_cast<std::size_t>(to - out.buffer.get());
    outcome failed = slot_flush(output_slot, false);
    to = out.buffer.get();
    return failed;
  };
  for (;;) {
    if (from == from_end) {
      in.buf_pos = in.buf_count;
      const std::span<const std::uint8_t> block = next_slot_block(in);
      if (block.empty()) break;
      from = block.data();
      from_end = from + block.size();
    }
    if (to_end - to < least_room)
      if (outcome failed = flush()) return failed;
    const std::ptrdiff_t taken = std::min(from_end - from, (to_end - to - Step::spare) / Step::most_out);
    step.run(from, from + taken, to);
    from += taken;
  }
  if (to_end - to < Step::spare)
    if (outcome failed = flush()) return failed;
  step.finish(to);
  out.buf_pos = static_cast<std::size_t>(to - out.buffer.get());
  return std::nullopt;
}

// A step that keeps nothing back between stretches.
struct keeps_nothing {
  static constexpr int spare = 0;
  void finish(std::uint8_t*&) const {}
};

struct table_step : keeps_nothing {
  static constexpr int most_out = 1;
  explicit table_step(const byte_table& t) : table(t) {}
  const byte_table& table;
  void run(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to) const {
    while (from < end) *to++ = table[*from++];
  }
};

// Text runs between carriage returns, which are rare, so each run is found
// and copied whole.
struct dos_to_unix_step : keeps_nothing {
  static constexpr int most_out = 1;
  void run(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to) const {
    while (from < end) {
      const std::uint8_t* const stop = find_byte(from, end, carriage_return);
      copy_run(from, stop, to);
      from = stop == end ? end : stop + 1;
    }
  }
};

// A run goes on through every line feed that already follows a carriage
// return and ends before one that does not, which gets its carriage return.
struct unix_to_dos_step : keeps_nothing {
  static constexpr int most_out = 2;
  std::uint8_t prev = 0;  // the byte before `from`
  void run(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to) {
    const std::uint8_t* run_start = from;
    for (const std::uint8_t* feed = find_byte(from, end, line_feed); feed < end;
         feed = find_byte(feed + 1, end, line_feed)) {
      if ((feed > from ? feed[-1] : prev) == carriage_return) continue;
      copy_run(run_start, feed, to);
      *to++ = carriage_return;
      run_start = feed;
    }
    copy_run(run_start, end, to);
    prev = end[-1];
  }
};

// The runs between "="s are copied whole; what is not a whole escape is
// written as it came, and a "=" among it may start the next escape. An
// escape cut by the end of a stretch is held and goes on a byte at a time.
struct hex_escape_step {
  static constexpr int most_out = 1, held = 2, spare = held + scan::block_size;
  std::uint8_t kept[held] = {escape_mark, 0};
  int kept_count = 0;  // "=" or "=h" held from the stretch before

  // The output position is a local of its own: a byte stored through it
  // could be the held escape, as far as the compiler knows, and would
  // have it read back after every store.
  void run(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to_end_of_run) {
    std::uint8_t* to = to_end_of_run;
    while (kept_count > 0 && from < end) from = go_on(from, to);
    while (end - from >= 3) {
      if (*from != escape_mark) {
        // Between the escaped words of mail text stands mostly a single
        // blank or sign: it goes on its own.
        *to++ = *from++;
        if (*from != escape_mark) from = copy_plain(from, end, to);
        continue;
      }
      const int high = digit_values[from[1]], low = digit_values[from[2]];
      if ((high | low) >= 0) {
        *to++ = static_cast<std::uint8_t>(high * 16 + low);
        from += 3;
      } else {
        *to++ = escape_mark;
        ++from;
      }
    }
    while (from < end) {
      if (kept_count > 0) {
        from = go_on(from, to);
      } else if (*from == escape_mark) {
        kept_count = 1;
        ++from;
      } else {
        *to++ = *from++;
      }
    }
    to_end_of_run = to;
  }

  // Copies up to the next "=". In mail text escapes stand a few bytes
  // apart, too close for a call to find each run: sixteen bytes are stored
  // at once and as many of them counted as come before a "=".
  static const std::uint8_t* copy_plain(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to) {
    for (; end - from >= scan::block_size; from += scan::block_size, to += scan::block_size) {
      const scan::block bytes = scan::load(from);
      std::memcpy(to, &bytes, sizeof bytes);
      if (const int plain = scan::first_set(bytes == escape_mark); plain < scan::block_size) {
        to += plain;
        return from + plain;
      }
    }
    const std::uint8_t* const stop = find_byte(from, end, escape_mark);
    copy_run(from, stop, to);
    return stop;
  }

  // The next byte of a held escape: a digit is kept or completes it; any
  // other byte writes what is held and is looked at afresh.
  const std::uint8_t* go_on(const std::uint8_t* from, std::uint8_t*& to) {
    const int value = digit_values[*from];
    if (value < 0) {
      finish(to);
      return from;
    }
    if (kept_count == 1) {
      kept[kept_count++] = *from;
    } else {
      *to++ = static_cast<std::uint8_t>(digit_values[kept[1]] * 16 + value);
      kept_count = 0;
    }
    return from + 1;
  }

  void finish(std::uint8_t*& to) {
    for (int i = 0; i < kept_count; ++i) *to++ = kept[i];
    kept_count = 0;
  }
};

}  // namespace

outcome recode_through_table(const byte_table& table) { return run_steps(table_step{table}); }
outcome recode_dos_to_unix() { return run_steps(dos_to_unix_step{}); }
outcome recode_unix_to_dos() { return run_steps(unix_to_dos_step{}); }
outcome decode_hex_escapes() { return run_steps(hex_escape_step{}); }

}  // namespace recoder
