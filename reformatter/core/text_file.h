// The run-time library's text file as the jobs use it, for the two kinds of
// text there are: in a DOS text a line ends at CR (the CR and one LF after
// it are consumed), in a UNIX text at LF. A Ctrl-Z or the physical end ends
// the file; writing a line adds the line end of the kind the file was told.
// Reading and writing go through buffers; every failure is the run-time
// library's fatal stop with the DOS error number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace reformatter {

inline constexpr std::size_t max_line_length = 255;

// How the lines of a text end. A text holding no CR among its first 64 KB
// (up to a Ctrl-Z) and at least one LF there is a UNIX text, as every Linux
// editor writes it: LF ends its lines and a CR is a character. Any other is
// a DOS text: CR ends its lines, one LF after it belongs to the line end and
// a lone LF is a character. DOS lines are written with CR LF.
enum class line_ends { cr, lf };

constexpr std::string_view line_end_of(line_ends kind) { return kind == line_ends::lf ? "\n" : "\r\n"; }

// What the characters of a text are. A text whose first 64 KB (up to a
// Ctrl-Z) are valid UTF-8 and hold at least one character of more than one
// byte is a UTF-8 text, as a Linux editor writes Russian; any other is a
// CP866 text, a byte a character.
enum class text_encoding { cp866, utf8 };

class text_file {
 public:
  static constexpr char ctrl_z = 0x1A;

  text_file() = default;
  text_file(const text_file&) = delete;
  text_file& operator=(const text_file&) = delete;
  // A file still open here is closed as well as it can be; owners that
  // must know whether the last bytes reached the disk call close().
  ~text_file();

  // Reads the first block at once: it decides the kind of the text.
  void open_read(std::string_view dos_name);
  // The same for a file already open; the handle is the text file's now.
  void read_from(dos::handle h);
  void create(std::string_view dos_name);
  // Writes into a file already open; the handle is the text file's now.
  void write_to(dos::handle h);
  // The handle of the open file, -1 when closed.
  dos::handle handle() const { return handle_; }
  void close();
  // Closes without writing what is still buffered and without failing: for
  // a target that is about to be thrown away.
  void discard();
  bool is_open() const;

  // What reading found; a file created for writing is a DOS text until it
  // is told otherwise.
  line_ends kind() const { return kind_; }
  // The line end write_line adds from now on.
  void end_lines_as(line_ends kind) { kind_ = kind; }
  // What reading found the characters to be, or what they were said to be.
  text_encoding encoding() const { return encoding_; }
  void read_as(text_encoding encoding) { encoding_ = encoding; }

  bool eof() { return pos_ == end_ && !fill(); }
  // At most max_line_length characters; a longer line is handed over in
  // pieces, the rest of it arriving as the following line. A line of
  // exactly max_line_length characters is one line, its end included.
  std::string read_line();
  void read_line(std::string& into);
  // The whole line however long, for operations that must not break a line
  // where the text has none.
  void read_whole_line(std::string& into);
  char read_char() { return pos_ < end_ ? buffer_[pos_++] : read_char_at_block_end(); }

  // The characters read next, without reading them: at least one unless
  // the text has ended, never past a Ctrl-Z. skip(n) reads n of them.
  std::string_view peek_block() {
    if (eof()) return {};
    return {buffer_.data() + pos_, end_ - pos_};
  }
  void skip(std::size_t count) { pos_ += count; }

  void write(std::string_view text);
  void write_char(char c);
  void write_line(std::string_view text);

 private:
  bool fill();
  char read_char_at_block_end();
  void flush();
  void start(dos::handle h, bool writing);

  dos::handle handle_ = -1;
  bool writing_ = false;
  // The last block read reached a Ctrl-Z or the physical end.
  bool ended_ = false;
  line_ends kind_ = line_ends::cr;
  text_encoding encoding_ = text_encoding::cp866;
  std::vector<char> buffer_;
  // Reading: the unread characters are buffer_[pos_, end_), end_ never past
  // a Ctrl-Z. Writing: buffer_[0, pending_) waits to be written.
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t pending_ = 0;
};

}  // namespace reformatter
