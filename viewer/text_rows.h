// A text file as the rows of an 80-column screen: a line longer than the
// screen goes on in the next row, so that no byte is out of sight. Only
// where each row starts is kept in memory; a row's bytes are read again
// from the file when it is drawn, so a big file costs eight bytes a row.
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
  text_rows() = default;
  ~text_rows();
  text_rows(const text_rows&) = delete;
  text_rows& operator=(const text_rows&) = delete;

  // Opens the file and finds its rows; a DOS error number, 0 on success.
  int load(std::string_view dos_path);

  std::size_t count() const { return starts_.size(); }
  // Row r as the screen shows it: exactly text_columns CP866 bytes, the
  // line ends left out, tabs as blanks to the next tab stop, blanks after
  // the text. A row the file no longer holds is blank.
  std::string row(std::size_t r);

 private:
  void index();

  dos::handle file_ = -1;
  std::int64_t size_ = 0;
  std::vector<std::int64_t> starts_;
};

}  // namespace viewer
