#include "recoder/core/edit_operations.h"

#include "recoder/core/edit_bytes.h"

namespace recoder {

namespace {

// Where a space squeeze may start: w2 is a space.
constexpr byte_class space_bytes = [] {
  byte_class c{};
  c[space_byte] = true;
  return c;
}();

constexpr byte_class line_break_or_hyphen = [] {
  byte_class c = line_break_bytes;
  c[hyphen_byte] = true;
  return c;
}();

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

  // Copies bytes while their class is `in_class`, to the end of the text
  // at the latest.
  void copy_run(const byte_class& c, bool in_class) {
    while (ahead(1)) {
      const std::uint8_t* q = w_.next;
      while (q < w_.end && c[*q] == in_class) ++q;
      out_.put(w_.next, static_cast<std::size_t>(q - w_.next));
      w_.next = q;
      if (q < w_.end) return;
    }
  }

  void copy_rest() {
    while (ahead(1)) {
      out_.put(w_.next, w_.in_view());
      w_.next = w_.end;
    }
  }

  // The scan shared by the operations that act where w2 is of class
  // `second`: everywhere else they copy w1. `act(w, look_count)` does its
  // change and gives the bytes it consumed, or 0 to have w1 copied. Ends
  // with at most the text's last byte left in the window.
  template <class Act>
  void scan(const byte_class& second, Act act) {
    while (ahead(look_ahead_window::width)) {
      const std::uint8_t* const start = w_.next;
      // Positions whose window is complete: those with five bytes in view,
      // and every one once the text has ended; w2 must exist.
      const std::uint8_t* const stop = w_.text_ended ? w_.end - 1 : w_.end - (look_ahead_window::width - 1);
      const std::uint8_t* q = start;
      while (q < stop && !second[q[1]]) ++q;
      out_.put(start, static_cast<std::size_t>(q - start));
      w_.next = q;
      if (q == stop) {
        if (w_.text_ended) return;
        continue;
      }
      const auto look_count = static_cast<std::size_t>(w_.end - q < 5 ? w_.end - q : 5);
      if (const std::size_t consumed = act(q, look_count))
        w_.shift_window(consumed);
      else
        copy();
    }
  }

 private:
  look_ahead_window& w_;
  edit_output& out_;
};

void insert_leading(edit_run& run, std::uint8_t inserted, int times) {
  while (run.ahead(1)) {
    if (is_line_break(run.w1())) {
      run.copy_run(line_break_bytes, true);
      continue;
    }
    for (int i = 0; i < times; ++i) run.put(inserted);
    run.counts.fix_count += times;
    run.copy_run(line_break_bytes, false);
  }
}

// Both inner runs stop at the end of the text too: a text without a final
// line end must not keep the loop going.
void remove_leading(edit_run& run, std::uint8_t removed) {
  while (run.ahead(1)) {
    if (run.w1() == removed) {
      run.drop();
      ++run.counts.fix_count;
    }
    run.copy_run(line_break_bytes, false);
    run.copy_run(line_break_bytes, true);
  }
}

void drop_trailing_space(edit_run& run) {
  run.scan(line_break_bytes, [&](const std::uint8_t* w, std::size_t) -> std::size_t {
    if (w[0] != space_byte) return 0;
    ++run.counts.fix_count;
    return 1;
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
  run.scan(space_bytes, [&](const std::uint8_t* w, std::size_t look_count) -> std::size_t {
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

// The first byte is copied as it stands, so that a one-character first
// line is never glued to the next.
void join_lines(edit_run& run, bool hyphens_too) {
  if (!run.ahead(1)) return;
  run.copy();
  run.scan(hyphens_too ? line_break_or_hyphen : line_break_bytes,
           [&](const std::uint8_t* w, std::size_t look_count) -> std::size_t {
             if (hyphens_too && is_word_byte(w[0]) && w[1] == hyphen_byte) {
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
             }
             return join_line_at(run, w, look_count);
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
    case glue_lines: join_lines(run, false); break;
    case remove_hyphens: join_lines(run, true); break;
    default: run.copy_rest();
  }
  return run.counts;
}

}  // namespace recoder
