#include "recoder/core/edit_operations.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>

#include "recoder/core/internal/edit_bytes.h"
#include "recoder/core/internal/edit_scan.h"
#include "recoder/core/internal/join_chunks.h"
#include "recoder/core/internal/line_start_chunks.h"
#include "recoder/core/internal/space_chunks.h"

namespace recoder {

namespace {

// The finders of scan(): the first position in [from, to) that may need
// more than a copy, else `to`. `find` reads `reach` bytes after each
// position it tests; the last positions, whose bytes would lie past `end`,
// are handed on one by one for the operation's own test to refuse.
template <int reach, class Find>
const std::uint8_t* candidate(const std::uint8_t* from, const std::uint8_t* to, const std::uint8_t* end, Find find) {
  if (end - from <= reach) return from;
  const std::uint8_t* const limit = std::min(to, end - reach);
  if (from >= limit) return from;
  const std::uint8_t* const found = find(from, limit);
  return found < limit ? found : limit;
}

const std::uint8_t* at_line_end(const std::uint8_t* from, const std::uint8_t* to, const std::uint8_t* end) {
  return candidate<1>(from, to, end, scan::find_line_end);
}
const std::uint8_t* at_space_at_line_end(const std::uint8_t* from, const std::uint8_t* to, const std::uint8_t* end) {
  return candidate<1>(from, to, end, scan::find_space_at_line_end);
}
const std::uint8_t* at_line_start(const std::uint8_t* from, const std::uint8_t* to, const std::uint8_t* end) {
  return candidate<1>(from, to, end, scan::find_break_before_line);
}
const std::uint8_t* at_line_end_or_hyphen(const std::uint8_t* from, const std::uint8_t* to, const std::uint8_t* end) {
  return candidate<2>(from, to, end, scan::find_line_end_or_hyphen);
}
const std::uint8_t* at_two_spaces_after_word(const std::uint8_t* from, const std::uint8_t* to,
                                             const std::uint8_t* end) {
  return candidate<2>(from, to, end, scan::find_two_spaces_after_word);
}

constexpr bool is_space_or_tab(std::uint8_t b) { return b == space_byte || b == tab_byte; }

class edit_run {
 public:
  edit_run(look_ahead_window& window, edit_output& out) : w_(window), out_(out) {}

  edit_counts counts;

  // At least `wanted` bytes in view, fewer only at the end of the text;
  // false when nothing is left or the output has failed.
  bool ahead(std::size_t wanted) {
    if (w_.in_view() < wanted) w_.fill_window(wanted);
    return !w_.empty() && !out_.failed();
  }

  std::uint8_t w1() const { return *w_.next; }
  void copy() {
    out_.put(*w_.next);
    w_.shift_window();
  }
  void drop() { w_.shift_window(); }
  void put(std::uint8_t b) { out_.put(b); }

  void copy_rest() {
    while (ahead(1)) {
      out_.put(w_.next, w_.in_view());
      w_.next = w_.end;
    }
  }

  // The scan shared by the operations that copy w1 wherever `find` (one
  // of the finders above) passes over. `act(w, look_count)` does its
  // change and gives the bytes it consumed, or 0 to have w1 copied. Ends
  // with at most the text's last byte left in the window.
  // With a `bulk` step (as join_chunks), the long stretches of a block go
  // through it first, and the finder takes over where it hands back; a
  // step writes at most `growth` times the bytes it takes.
  template <int growth = 1, class Find, class Act, class Bulk = std::nullptr_t>
  void scan(Find find, Act act, Bulk bulk = nullptr) {
    while (ahead(look_ahead_window::width)) {
      // Positions whose window is complete: those with five bytes in view,
      // and every one once the text has ended; w2 must exist.
      const std::uint8_t* const stop = w_.text_ended ? w_.end - 1 : w_.end - (look_ahead_window::width - 1);
      if constexpr (!std::is_null_pointer_v<Bulk>) take_in_bulk<growth>(stop, bulk);
      const std::uint8_t* const start = w_.next;
      const std::uint8_t* const q = find(start, stop, w_.end);
      out_.put(start, static_cast<std::size_t>(q - start));
      w_.next = q;
      if (q == stop) {
        if (w_.text_ended) return;
        continue;
      }
      if (const std::size_t consumed = act(q, w_.look_count()))
        w_.shift_window(consumed);
      else
        copy();
    }
  }

 private:
  // A stretch as long as the output has room for at a time, each long
  // enough for the step's chunks to pay.
  template <int growth, class Bulk>
  void take_in_bulk(const std::uint8_t* stop, Bulk bulk) {
    constexpr std::ptrdiff_t least = 4 * scan::chunk;
    while (stop - w_.next >= least && !out_.failed()) {
      const std::span<std::uint8_t> room = out_.room(growth * least + scan::chunk);
      const auto taken =
          std::min(stop - w_.next, (static_cast<std::ptrdiff_t>(room.size()) - scan::chunk) / growth);
      const scan::stretch_done done = bulk(w_.next, w_.next + taken, room.data());
      out_.wrote_up_to(done.to);
      w_.next = done.next;
    }
  }

  look_ahead_window& w_;
  edit_output& out_;
};

// Every line that holds a byte, a line break being none, starts with
// `times` bytes `inserted`.
void insert_leading(edit_run& run, std::uint8_t inserted, int times) {
  if (!run.ahead(1)) return;
  const auto insert = [&] {
    for (int i = 0; i < times; ++i) run.put(inserted);
    run.counts.fix_count += times;
  };
  if (!is_line_break(run.w1())) insert();
  run.scan<2>(
      at_line_start,
      [&](const std::uint8_t* w, std::size_t) -> std::size_t {
        if (!is_line_break(w[0]) || is_line_break(w[1])) return 0;
        run.put(w[0]);
        insert();
        return 1;
      },
      [&](const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to) {
        return insert_at_line_starts(from, limit, to, inserted, times, run.counts.fix_count);
      });
  run.copy_rest();
}

// Every line that starts with `removed` loses that one byte; the rest of
// its line stays as it is.
void remove_leading(edit_run& run, std::uint8_t removed) {
  if (!run.ahead(1)) return;
  if (run.w1() == removed) {
    run.drop();
    ++run.counts.fix_count;
  }
  run.scan(
      [removed](const std::uint8_t* from, const std::uint8_t* to, const std::uint8_t* end) {
        return candidate<1>(from, to, end, [removed](const std::uint8_t* f, const std::uint8_t* t) {
          return scan::find_break_before(f, t, removed);
        });
      },
      [&](const std::uint8_t* w, std::size_t) -> std::size_t {
        if (!is_line_break(w[0]) || w[1] != removed) return 0;
        run.put(w[0]);
        ++run.counts.fix_count;
        return 2;
      },
      [&](const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to) {
        return remove_at_line_starts(from, limit, to, removed, run.counts.fix_count);
      });
  run.copy_rest();
}

void drop_trailing_space(edit_run& run) {
  run.scan(
      at_space_at_line_end,
      [&](const std::uint8_t* w, std::size_t) -> std::size_t {
        if (w[0] != space_byte || !is_line_break(w[1])) return 0;
        ++run.counts.fix_count;
        return 1;
      },
      [&](const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to) {
        return drop_spaces_at_line_ends(from, limit, to, run.counts.fix_count);
      });
  // A space as the very last byte goes uncounted.
  if (run.ahead(1)) {
    if (run.w1() == space_byte)
      run.drop();
    else
      run.copy();
  }
}

// w1 a non-blank, w2 and w3 spaces, w4 neither space nor tab.
bool two_spaces_at(const std::uint8_t* w, std::size_t look_count) {
  return look_count >= 4 && !is_blank(w[0]) && w[1] == space_byte && w[2] == space_byte && !is_space_or_tab(w[3]);
}

void squeeze_spaces(edit_run& run, bool three_too) {
  const auto act = [&](const std::uint8_t* w, std::size_t look_count) -> std::size_t {
    if (three_too && look_count >= 5 && !is_blank(w[0]) && w[1] == space_byte && w[2] == space_byte &&
        w[3] == space_byte && !is_space_or_tab(w[4])) {
      run.put(w[0]);
      run.put(space_byte);
      run.counts.fix_count += 2;
      return 4;
    }
    if (!two_spaces_at(w, look_count)) return 0;
    run.put(w[0]);
    run.put(space_byte);
    ++run.counts.fix_count;
    return 3;
  };
  run.scan(at_two_spaces_after_word, act, [&](const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to) {
    return squeeze_spaces_after_words(from, limit, to, three_too, run.counts.fix_count);
  });
  run.copy_rest();
}

// A line end inside a paragraph becomes one space; a paragraph starts
// after an empty line or with a blank at the start of a line.
std::size_t join_line_at(edit_run& run, const std::uint8_t* w, std::size_t look_count) {
  if (look_count < 3 || !is_line_break(w[1]) || is_line_break(w[0])) return 0;
  if (w[1] == line_feed_byte && !is_blank(w[2])) {
    run.put(w[0]);
    run.put(space_byte);
    ++run.counts.unix_joins;
    return 2;
  }
  if (look_count >= 4 && w[1] == carriage_return_byte && w[2] == line_feed_byte && !is_blank(w[3])) {
    run.put(w[0]);
    run.put(space_byte);
    ++run.counts.dos_joins;
    return 3;
  }
  return 0;
}

// A word byte, a hyphen and a line end go as the word byte alone when the
// next line starts with a non-blank.
std::size_t join_hyphen_at(edit_run& run, const std::uint8_t* w, std::size_t look_count) {
  if (!is_word_byte(w[0]) || w[1] != hyphen_byte) return 0;
  if (look_count >= 5 && w[2] == carriage_return_byte && w[3] == line_feed_byte && !is_blank(w[4])) {
    run.put(w[0]);
    ++run.counts.dos_joins;
    ++run.counts.dos_hyphens;
    return 4;
  }
  if (look_count >= 4 && w[2] == line_feed_byte && !is_blank(w[3])) {
    run.put(w[0]);
    ++run.counts.unix_joins;
    ++run.counts.unix_hyphens;
    return 3;
  }
  return 0;
}

// The first byte is copied as it stands, so that a one-character first
// line is never glued to the next.
template <bool hyphens_too>
void join_lines(edit_run& run) {
  if (!run.ahead(1)) return;
  run.copy();
  const auto find = hyphens_too ? at_line_end_or_hyphen : at_line_end;
  run.scan(
      find,
      [&](const std::uint8_t* w, std::size_t look_count) -> std::size_t {
        if constexpr (hyphens_too)
          if (const std::size_t consumed = join_hyphen_at(run, w, look_count)) return consumed;
        return join_line_at(run, w, look_count);
      },
      [&](const std::uint8_t* from, const std::uint8_t* limit, std::uint8_t* to) {
        return join_chunks<hyphens_too>(from, limit, to, run.counts);
      });
  run.copy_rest();
}

}  // namespace

edit_counts run_edit_operation(int op, look_ahead_window& window, edit_output& out) {
  edit_run run(window, out);
  switch (op) {
    case insert_one_space: insert_leading(run, space_byte, 1); break;
    case insert_two_spaces: insert_leading(run, space_byte, 2); break;
    case insert_tab: insert_leading(run, tab_byte, 1); break;
    case remove_leading_space: remove_leading(run, space_byte); break;
    case remove_trailing_space: drop_trailing_space(run); break;
    case remove_leading_tab: remove_leading(run, tab_byte); break;
    case squeeze_two_spaces: squeeze_spaces(run, false); break;
    case squeeze_three_spaces: squeeze_spaces(run, true); break;
    case glue_lines: join_lines<false>(run); break;
    case remove_hyphens: join_lines<true>(run); break;
    default: run.copy_rest();
  }
  return run.counts;
}

}  // namespace recoder
