// A text file as the rows of an 80-column screen: a line longer than the
// screen goes on in the next row, so that no byte is out of sight. Rows
// are found by where they start in the file: a page is read on from its
// top row, and the rows before a position are found by looking back for
// the line ends before it, so the first and the last page of a file of any
// size show at once. Row numbers come from the count, which goes on a
// slice at a time (between keys) and keeps only where every 64th row
// starts; a row's bytes are read again from the file when it is drawn, so
// a file of any size costs little memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace viewer {

inline constexpr int text_columns = 80;
inline constexpr int tab_width = 8;

class text_rows {
 public:
  // Bytes the count reads in one slice: about a millisecond's work.
  static constexpr std::int64_t slice_bytes = 1 << 20;

  text_rows();
  ~text_rows();
  text_rows(const text_rows&) = delete;
  text_rows& operator=(const text_rows&) = delete;

  // Opens the file; a DOS error number, 0 on success. Nothing is counted.
  int open(std::string_view dos_path);
  std::int64_t size() const { return size_; }

  // The row that starts at `start` as the screen shows it: exactly
  // text_columns CP866 bytes, the line ends left out, tabs as blanks to the
  // next tab stop, blanks after the text; `next` gets where the next row
  // starts, size() after the last row. At size() (no row) it is blank.
  std::string row_at(std::int64_t start, std::int64_t* next = nullptr);
  std::int64_t next_row(std::int64_t start);
  // Where the row `n` rows before the one at `start` begins, 0 when fewer
  // rows come before it.
  std::int64_t rows_back(std::int64_t start, std::size_t n);

  // Counts on for one slice; true once every row is counted.
  bool count_some();
  bool counted() const { return counted_; }
  // The rows counted so far; all of them once counted().
  std::size_t count() const { return count_; }
  // The number (from 0) of the row that starts at `start`, once the count
  // has passed it.
  std::optional<std::size_t> number_of(std::int64_t start);

 private:
  static constexpr std::size_t rows_per_mark = 64;
  class row_scanner;

  // The page reader: reads the file from a position on through a buffer.
  void seek(std::int64_t position);
  bool next_byte(std::uint8_t& byte);
  void put_back() { --buffered_pos_, --position_; }
  // Reads one row from the current position (its cells into `cells` when
  // given) and stops where the next row starts.
  void read_row(std::string* cells);

  // Reads up to `count` bytes at `position` into `block`; a stop asked
  // for is honoured here, at every block of a long look.
  std::size_t read_block(std::int64_t position, std::vector<std::uint8_t>& block, std::size_t count);
  // Where the line that holds the byte before `position` starts.
  std::int64_t line_start_before(std::int64_t position);

  dos::handle file_ = -1;
  std::int64_t size_ = 0;

  std::vector<std::uint8_t> buffer_;
  std::int64_t buffer_start_ = 0;  // file position of buffer_[0]
  std::size_t buffered_pos_ = 0, buffered_count_ = 0;
  std::int64_t position_ = 0;  // file position of the next byte

  // The count: every row that starts before counted_to_ is counted.
  std::vector<std::uint8_t> count_block_;
  std::vector<std::int64_t> marks_;  // start of rows 0, 64, 128, ...
  std::size_t count_ = 1;            // row 0 always is, empty file or not
  std::int64_t counted_to_ = 0;
  int count_column_ = 0;
  bool counted_ = false;
};

}  // namespace viewer
