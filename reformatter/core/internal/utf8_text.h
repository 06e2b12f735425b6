// A UTF-8 text read and written as a stream of character units (see
// text_units.h): the reader decodes the bytes of a text_file a block at a
// time, the writer encodes units back into the bytes of another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "reformatter/core/internal/text_units.h"
#include "reformatter/core/text_file.h"

namespace reformatter {

// The first block of a text is UTF-8 when all of it decodes and it holds at
// least one character of more than one byte; a character cut by the end of
// the block counts when the block was cut there (`cut_at_end`).
bool looks_like_utf8(std::string_view first_block, bool cut_at_end);

// The unit of one code point.
text_units::unit unit_of(char32_t code_point);

inline constexpr std::size_t max_utf8_length = 4;

// Writes the UTF-8 bytes of `units` from `out` on, which has room for
// max_utf8_length bytes a unit, and returns their end.
char* encode_utf8(std::u32string_view units, char* out);
// Appends the UTF-8 bytes of `units` to `out`.
void append_utf8(std::u32string_view units, std::string& out);

class utf8_decoder {
 public:
  // The units of `bytes`, valid until the next call. A character cut at the
  // end of `bytes` waits for the next call, unless `last`: then its bytes
  // are stray bytes.
  std::u32string_view decode(std::string_view bytes, bool last);
  // A cut character waits.
  bool holds_back() const { return !carried_.empty(); }
  std::uint64_t stray_bytes() const { return stray_bytes_; }

 private:
  std::size_t decode_run(const char* bytes, std::size_t size, bool last, text_units::unit* out, std::size_t& written);

  std::string carried_;
  std::string joined_;
  // Not a vector: a block's units are written once, never cleared first.
  std::unique_ptr<text_units::unit[]> units_;
  std::size_t capacity_ = 0;
  std::uint64_t stray_bytes_ = 0;
};

// Reads a text_file opened on a UTF-8 text as text_file reads a CP866 one:
// its kind of line ends, lines of at most max_line_length characters or
// whole lines, blocks to peek at.
class utf8_reader {
 public:
  explicit utf8_reader(text_file& bytes) : bytes_(bytes) {}

  line_ends kind() const { return bytes_.kind(); }
  bool eof() { return pos_ == block_.size() && !fill(); }
  std::u32string_view peek_block() {
    if (eof()) return {};
    return block_.substr(pos_);
  }
  void skip(std::size_t count) { pos_ += count; }
  text_units::unit read_char() { return eof() ? text_units::unit{text_file::ctrl_z} : block_[pos_++]; }
  void read_line(std::u32string& into);
  void read_whole_line(std::u32string& into);

  // The bytes decoded so far, read ahead by up to a block.
  std::uint64_t bytes_read() const { return bytes_read_; }
  std::uint64_t stray_bytes() const { return decoder_.stray_bytes(); }

 private:
  bool fill();

  text_file& bytes_;
  utf8_decoder decoder_;
  std::u32string_view block_;
  std::size_t pos_ = 0;
  std::uint64_t bytes_read_ = 0;
};

class utf8_writer {
 public:
  explicit utf8_writer(text_file& bytes) : bytes_(bytes) {}

  void write(std::u32string_view units);
  void write_char(text_units::unit u) { write({&u, 1}); }
  void write_line(std::u32string_view units);
  void close() { bytes_.close(); }

 private:
  std::string_view encoded(std::u32string_view units);

  text_file& bytes_;
  std::string encoded_;
};

}  // namespace reformatter
