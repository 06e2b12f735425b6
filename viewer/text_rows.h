// A text file as the rows of an 80-column screen: a line longer than the
// screen goes on in the next row, so that no byte is out of sight. Only
// where every 64th row starts is kept in memory; a row is found by reading
// on from the nearest of those, or from where the last row asked for
// ended when that is nearer (so a page is one pass through the buffer),
// and its bytes are read again from the file when it is drawn, so a file
// of any size costs little memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace viewer {

inline constexpr int text_columns = 80;
inline constexpr int tab_width = 8;

class text_rows {
 public:
  text_rows();
  ~text_rows();
  text_rows(const text_rows&) = delete;
  text_rows& operator=(const text_rows&) = delete;

  // Opens the file and counts its rows; a DOS error number, 0 on success.
  int load(std::string_view dos_path);

  std::size_t count() const { return count_; }
  // Row r as the screen shows it: exactly text_columns CP866 bytes, the
  // line ends left out, tabs as blanks to the next tab stop, blanks after
  // the text. A row the file no longer holds is blank.
  std::string row(std::size_t r);

 private:
  static constexpr std::size_t rows_per_mark = 64;

  // Reads the file from a position on through a buffer.
  bool seek(std::int64_t position);
  bool next_byte(std::uint8_t& byte);
  void put_back() { --buffered_pos_, --position_; }
  // Reads one row from the current position (its cells into `cells` when
  // given) and stops where the next row starts.
  void read_row(std::string* cells);

  dos::handle file_ = -1;
  std::int64_t size_ = 0;
  std::size_t count_ = 0;
  std::vector<std::int64_t> marks_;  // start of rows 0, 64, 128, ...

  std::vector<std::uint8_t> buffer_;
  std::size_t buffered_pos_ = 0, buffered_count_ = 0;
  std::int64_t position_ = 0;  // file position of the next byte
  std::size_t next_row_ = 0;   // the row that starts at position_
};

}  // namespace viewer
