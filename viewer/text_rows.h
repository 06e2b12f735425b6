// A text file as the rows of an 80-column screen, in the encoding it is
// read in: a line longer than the screen goes on in the next row (wrapped),
// or each line is one row seen through a window that scrolls sideways
// (cut). Columns count the encoding's characters as a terminal shows them:
// a wide one takes two, a combining mark none. Rows are found by where they
// start in the file: a page is read on from its top row, and the rows
// before a position are found by looking back for the line ends before it,
// so the first and the last page of a file of any size show at once. Row
// numbers come from the count, which goes on a slice at a time (between
// keys) and keeps only where every 64th row starts; a row's bytes are read
// again from the file when it is drawn, so a file of any size costs little
// memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/runtime/streams.h"
#include "viewer/text_encoding.h"

namespace viewer {

inline constexpr int text_columns = 80;
inline constexpr int tab_width = 8;

struct row_layout {
  text_encoding encoding = text_encoding::cp866;
  bool wrap = true;
  bool operator==(const row_layout&) const = default;
};

// A row as it is drawn: its characters, tabs as blanks, and where in the
// file each of them starts.
struct shown_row {
  std::u32string text;
  std::vector<std::int64_t> starts;
};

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
  // Reads an open file of `size` bytes instead (a nameless copy of
  // standard input).
  void open(platform::stream file, std::int64_t size);
  std::int64_t size() const { return size_; }
  // Changing it starts the count again.
  void set_layout(const row_layout& layout);
  const row_layout& layout() const { return layout_; }

  // Up to `count` bytes at `position`, for the views that read the file
  // itself; a stop asked for is honoured here.
  std::size_t read(std::int64_t position, std::uint8_t* to, std::size_t count);

  // The row that starts at `start`, from column `first_column` on (cut
  // rows only), at most text_columns columns of it; the line ends left
  // out. `next` gets where the next row starts, size() after the last row.
  // At size() (no row) it is empty.
  shown_row row_at(std::int64_t start, int first_column = 0, std::int64_t* next = nullptr);
  std::int64_t next_row(std::int64_t start);
  // Where the row `n` rows before the one at `start` begins, 0 when fewer
  // rows come before it.
  std::int64_t rows_back(std::int64_t start, std::size_t n);
  // Where the row that holds the byte at `position` starts.
  std::int64_t row_holding(std::int64_t position);
  // The column (from 0) of the character at `position` in the row that
  // starts at `start`, counted as a cut row's columns are.
  int column_of(std::int64_t start, std::int64_t position);
  // Where the line numbered `line` (from 0) starts; the last line's start
  // when there are fewer.
  std::int64_t line_start(std::size_t line);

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
  // The character at the current position, which moves past it; false at
  // the end of the file.
  bool next_character(decoded& c);
  // Reads one row from the current position (its cells into `cells` when
  // given) and stops where the next row starts.
  void read_row(shown_row* cells, int first_column);
  void skip_line();

  std::size_t read_block(std::int64_t position, std::vector<std::uint8_t>& block, std::size_t count);
  // Where the line that holds the byte before `position` starts.
  std::int64_t line_start_before(std::int64_t position);
  // Hands each row start in [from, to) to `row_started`, the first being
  // `from`, which starts a line.
  template <class Sink>
  void scan_rows(std::int64_t from, std::int64_t to, Sink row_started);
  void start_count();

  dos::handle file_ = -1;
  std::optional<platform::stream> stream_;
  std::int64_t size_ = 0;
  row_layout layout_;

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
