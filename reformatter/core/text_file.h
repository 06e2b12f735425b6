// The run-time library's text file as the jobs use it: lines end at CR (the
// CR and one LF after it are consumed), a Ctrl-Z or the physical end ends
// the file, writing a line adds CR LF. Reading and writing go through
// buffers; every failure is the run-time library's fatal stop with the DOS
// error number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace reformatter {

inline constexpr std::size_t max_line_length = 255;

class text_file {
 public:
  text_file() = default;
  text_file(const text_file&) = delete;
  text_file& operator=(const text_file&) = delete;
  // A file still open here is closed as well as it can be; owners that
  // must know whether the last bytes reached the disk call close().
  ~text_file();

  void open_read(std::string_view dos_name);
  void create(std::string_view dos_name);
  // Creates `dos_name` with the host permission bits of `model`.
  void create_like(std::string_view dos_name, std::string_view model);
  void close();
  // Closes without writing what is still buffered and without failing: for
  // a target that is about to be thrown away.
  void discard();
  bool is_open() const;

  bool eof();
  // At most max_line_length characters; a longer line is handed over in
  // pieces, the rest of it arriving as the following line. A line of
  // exactly max_line_length characters is one line, its end included.
  std::string read_line();
  void read_line(std::string& into);
  // The whole line however long, for operations that must not break a line
  // where the text has none (a text with LF-only line ends is one line).
  void read_whole_line(std::string& into);
  char read_char();

  void write(std::string_view text);
  void write_char(char c);
  void write_line(std::string_view text);

 private:
  bool fill();
  void flush();
  void skip_line_end();
  void read_line_into(std::string& into, std::size_t limit);
  void start(dos::handle h, bool writing);

  dos::handle handle_ = -1;
  bool writing_ = false;
  bool at_ctrl_z_ = false;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

}  // namespace reformatter
