#include "recoder/core/internal/byte_loops.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>

#include "recoder/core/block_source.h"
#include "recoder/core/digit_values.h"
#include "recoder/core/direct_output.h"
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
// as long as the direct output surely has space for, and Step::spare bytes
// more (for what is kept back, and for stores past what a step counts as
// written), so a step never looks at the space left. The room is renewed
// once less than half the slot's buffer is left in it: the stretches that
// would fill the rest get ever shorter, and a step spends more on a
// stretch's short tail than on its runs. The positions live in locals
// between refills and renewals: written through a byte pointer, a slot's
// own fields would have to be reloaded after every byte.
template <class Step>
outcome run_steps(Step step) {
  file_slot& in = state().slots[text_slot];
  const std::uint8_t* from = in.buffer.get() + in.buf_pos;
  const std::uint8_t* from_end = in.buffer.get() + in.buf_count;
  const std::ptrdiff_t least_room = std::max<std::ptrdiff_t>(
      Step::most_out + Step::spare, static_cast<std::ptrdiff_t>(state().slots[output_slot].buffer_size / 2));
  direct_output output(output_slot);
  std::uint8_t* to = nullptr;
  std::uint8_t* to_end = nullptr;
  const auto open_room = [&]() -> outcome {
    std::span<std::uint8_t> room;
    outcome failed = output.open(static_cast<std::size_t>(least_room), room);
    to = room.data();
    to_end = to + room.size();
    return failed;
  };
  const auto renew_room = [&]() -> outcome {
    if (outcome failed = output.close(to)) return failed;
    return open_room();
  };
  if (outcome failed = open_room()) return failed;
  for (;;) {
    if (from == from_end) {
      in.buf_pos = in.buf_count;
      const std::span<const std::uint8_t> block = next_slot_block(in);
      if (block.empty()) break;
      from = block.data();
      from_end = from + block.size();
    }
    if (to_end - to < least_room)
      if (outcome failed = renew_room()) return failed;
    const std::ptrdiff_t taken = std::min(from_end - from, (to_end - to - Step::spare) / Step::most_out);
    step.run(from, from + taken, to);
    from += taken;
  }
  if (to_end - to < Step::spare)
    if (outcome failed = renew_room()) return failed;
  step.finish(to);
  return output.close(to);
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

// Lines are short, too short for a call to find each line end: the line
// passes work a chunk at a time (see edit_scan.h). The chunk loops stop
// while two chunks are left, so that a store's source, starting inside a
// chunk, stays within the stretch, and so does the store: the output of a
// stretch is at most most_out bytes per byte taken.
using scan::byte_bits;
using scan::chunk;
using scan::store_chunk;

// Every carriage return goes.
struct dos_to_unix_step : keeps_nothing {
  static constexpr int most_out = 1;
  void run(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to) const {
    for (; end - from >= 2 * chunk; from += chunk) {
      int kept = 0;  // the chunk's first byte not yet written
      for (std::uint64_t returns = byte_bits(from, carriage_return); returns != 0; returns &= returns - 1) {
        const int at = std::countr_zero(returns);
        store_chunk(from + kept, to);
        to += at - kept;
        kept = at + 1;
      }
      store_chunk(from + kept, to);
      to += chunk - kept;
    }
    for (; from < end; ++from)
      if (*from != carriage_return) *to++ = *from;
  }
};

// A line feed gets a carriage return unless one stands before it already.
struct unix_to_dos_step : keeps_nothing {
  static constexpr int most_out = 2;
  std::uint8_t prev = 0;  // the last byte of the stretch before
  void run(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t*& to) {
    const std::uint8_t* const start = from;
    std::uint64_t return_before = prev == carriage_return;  // before the chunk's first byte
    for (; end - from >= 2 * chunk; from += chunk) {
      const std::uint64_t returns = byte_bits(from, carriage_return);
      std::uint64_t lone_feeds = byte_bits(from, line_feed) & ~(returns << 1 | return_before);
      return_before = returns >> (chunk - 1);
      int kept = 0;  // the chunk's first byte not yet written
      for (; lone_feeds != 0; lone_feeds &= lone_feeds - 1) {
        const int at = std::countr_zero(lone_feeds);
        store_chunk(from + kept, to);
        to += at - kept;
        *to++ = carriage_return;
        kept = at;
      }
      store_chunk(from + kept, to);
      to += chunk - kept;
    }
    for (; from < end; *to++ = *from++)
      if (*from == line_feed && (from > start ? from[-1] : prev) != carriage_return) *to++ = carriage_return;
    if (end > start) prev = end[-1];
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
