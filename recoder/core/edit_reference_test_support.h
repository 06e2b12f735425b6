// For tests: the editorial corrections written step for step as their
// algorithms read, one byte at a time through a five-byte window, to hold
// the fast scans to.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "recoder/core/edit_operations.h"
#include "recoder/core/internal/edit_bytes.h"

namespace recoder::reference {

struct edit_result {
  std::string text;
  edit_counts counts;
};

// The window holds the next unconsumed bytes, five of them until fewer are left in the text;
// places past look_count hold 0. An operation must therefore check look_count before it trusts a
// zero byte.
class window_walk {
 public:
  explicit window_walk(const std::string& text) : text_(text) {
    w_[0] = byte_at(0);
    look_count_ = text_.empty() ? 0 : 1;
    read_ = 1;
    fill();
  }

  edit_result result;

  std::size_t look_count() const { return look_count_; }
  std::uint8_t w(int i) const { return w_[i - 1]; }
  // With "abcdef" the window goes from "abcde" to "bcde" and a zero, and fill then puts "f" in the
  // last place. On an empty window nothing happens, so extra shifts do no harm.
  void shift() {
    if (look_count_ < 1) return;
    for (int i = 0; i < 4; ++i) w_[i] = w_[i + 1];
    --look_count_;
    w_[4] = 0;
    fill();
  }
  void write(std::uint8_t b) { result.text += static_cast<char>(b); }
  void copy() {
    write(w(1));
    shift();
  }
  void copy_rest() {
    while (look_count_ > 0) copy();
  }

 private:
  std::uint8_t byte_at(std::size_t i) const { return i < text_.size() ? static_cast<std::uint8_t>(text_[i]) : 0; }
  void fill() {
    while (look_count_ < 5 && read_ < text_.size()) w_[look_count_++] = byte_at(read_++);
  }

  // Only a reference is kept, so the text must outlive the walk.
  const std::string& text_;
  std::array<std::uint8_t, 5> w_{};
  std::size_t look_count_ = 0, read_ = 0;
};

inline bool space_or_tab(std::uint8_t b) { return b == ' ' || b == '\t'; }

inline void glue_step(window_walk& s, edit_counts& c) {
  if (s.look_count() < 3) return s.copy_rest();
  if (!is_line_break(s.w(2)) || is_line_break(s.w(1))) return s.copy();
  // "a\nb" gives "a " and leaves b as w1, so the byte after a join can itself stand before the
  // next one.
  if (s.w(2) == 10 && !is_blank(s.w(3))) {
    s.write(s.w(1));
    s.write(' ');
    s.shift();
    s.shift();
    ++c.unix_joins;
    return;
  }
  // The DOS case needs the byte after the line feed. A text ending in "a\r\n" has only three bytes
  // left here, so its last line end is copied as it stands.
  if (s.look_count() < 4) return s.copy_rest();
  if (s.w(2) == 13 && s.w(3) == 10 && !is_blank(s.w(4))) {
    s.write(s.w(1));
    s.write(' ');
    for (int i = 0; i < 3; ++i) s.shift();
    ++c.dos_joins;
    return;
  }
  s.copy();
}

inline edit_result run(int op, const std::string& text) {
  window_walk s(text);
  edit_counts& c = s.result.counts;
  // Drops w1 and the spaces after it, having written w1 and one space. Two spaces take 3 shifts
  // and count 1 fix, three take 4 shifts and count 2.
  const auto squeeze = [&](int shifts, int added) {
    s.write(s.w(1));
    s.write(' ');
    for (int i = 0; i < shifts; ++i) s.shift();
    c.fix_count += added;
  };
  // The test of w4 keeps a longer run, or one that goes on with a tab, from matching.
  const auto two_spaces = [&] {
    return !is_blank(s.w(1)) && s.w(2) == ' ' && s.w(3) == ' ' && !space_or_tab(s.w(4));
  };
  switch (op) {
    case 1:
    case 2:
    case 3: {
      const std::uint8_t inserted = op == 3 ? '\t' : ' ';
      const int times = op == 2 ? 2 : 1;
      while (s.look_count() > 0) {
        // Line breaks are copied before anything is inserted, so empty lines get no indent: under
        // operation 2 "a\n\nb" becomes "  a\n\n  b", with a fix_count of 4.
        if (is_line_break(s.w(1))) {
          s.copy();
          continue;
        }
        for (int i = 0; i < times; ++i) {
          s.write(inserted);
          ++c.fix_count;
        }
        while (s.look_count() > 0 && !is_line_break(s.w(1))) s.copy();
      }
      break;
    }
    case 4:
    case 6: {
      const std::uint8_t removed = op == 4 ? ' ' : '\t';
      while (s.look_count() > 0) {
        // An if and not a loop: each line loses at most one byte, so two leading spaces become
        // one.
        if (s.w(1) == removed) {
          s.shift();
          ++c.fix_count;
        }
        while (s.look_count() > 0 && !is_line_break(s.w(1))) s.copy();
        while (s.look_count() > 0 && is_line_break(s.w(1))) s.copy();
      }
      break;
    }
    case 5:
      while (s.look_count() >= 2) {
        if (s.w(1) == ' ' && is_line_break(s.w(2))) {
          s.shift();
          ++c.fix_count;
        } else {
          s.copy();
        }
      }
      // The last byte has no w2 to test. A space here ends the text and is dropped without adding
      // to fix_count.
      if (s.look_count() == 1 && s.w(1) != ' ') s.write(s.w(1));
      break;
    case 7:
      while (s.look_count() >= 4) {
        if (two_spaces())
          squeeze(3, 1);
        else
          s.copy();
      }
      s.copy_rest();
      break;
    case 8:
      for (;;) {
        // The longer run is tried first and needs five bytes in view; with exactly four only the
        // two-space case can match. Four spaces match neither and are copied.
        if (s.look_count() >= 5 && !is_blank(s.w(1)) && s.w(2) == ' ' && s.w(3) == ' ' && s.w(4) == ' ' &&
            !space_or_tab(s.w(5))) {
          squeeze(4, 2);
        } else if (s.look_count() < 4) {
          s.copy_rest();
          break;
        } else if (two_spaces()) {
          squeeze(3, 1);
        } else {
          s.copy();
        }
      }
      break;
    case 9:
    case 10:
      // The first byte is copied without a test, so a break right after it is never joined: "a\nb"
      // stays as it is.
      if (s.look_count() > 0) s.copy();
      while (s.look_count() > 0) {
        if (op == 10 && s.look_count() >= 5 && is_word_byte(s.w(1)) && s.w(2) == '-' && s.w(3) == 13 &&
            s.w(4) == 10 && !is_blank(s.w(5))) {
          s.write(s.w(1));
          // The four shifts drop w1, the hyphen and both line end bytes, and no space is written:
          // "re-\r\nad" becomes "read".
          for (int i = 0; i < 4; ++i) s.shift();
          ++c.dos_joins;
          ++c.dos_hyphens;
        } else if (op == 10 && s.look_count() >= 4 && is_word_byte(s.w(1)) && s.w(2) == '-' && s.w(3) == 10 &&
                   !is_blank(s.w(4))) {
          s.write(s.w(1));
          for (int i = 0; i < 3; ++i) s.shift();
          ++c.unix_joins;
          ++c.unix_hyphens;
        } else {
          glue_step(s, c);
        }
      }
      break;
    default: s.copy_rest();
  }
  return s.result;
}

}  // namespace recoder::reference
