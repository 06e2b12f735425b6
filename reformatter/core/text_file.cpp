#include "reformatter/core/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/internal/line_reading.h"
#include "reformatter/core/internal/utf8_text.h"

namespace reformatter {

namespace {

// Also the stretch of a text that decides its kind.
constexpr std::size_t buffer_size = 1 << 16;

// The run-time library's own numbers for using a file the wrong way round.
constexpr int not_open_for_input = 104;
constexpr int not_open_for_output = 105;

void check(int dos_error) {
  if (dos_error != dos::error::none) platform::runtime_error(dos_error);
}

line_ends kind_of(std::string_view first_block) {
  const bool lf_only = first_block.find('\r') == std::string_view::npos &&
                       first_block.find('\n') != std::string_view::npos;
  return lf_only ? line_ends::lf : line_ends::cr;
}

}  // namespace

text_file::~text_file() {
  if (handle_ >= 0 && writing_ && pending_ > 0) dos::write(handle_, buffer_.data(), pending_);
  discard();
}

void text_file::start(dos::handle h, bool writing) {
  handle_ = h;
  writing_ = writing;
  ended_ = false;
  kind_ = line_ends::cr;
  encoding_ = text_encoding::cp866;
  buffer_.resize(buffer_size);
  pos_ = end_ = pending_ = 0;
}

void text_file::open_read(std::string_view dos_name) {
  close();
  dos::handle h = -1;
  check(dos::open(dos_name, dos::open_mode::read, h));
  read_from(h);
}

void text_file::read_from(dos::handle h) {
  close();
  start(h, false);
  fill();
  kind_ = kind_of({buffer_.data(), end_});
  // A block that did not reach the end was cut at its size.
  if (looks_like_utf8({buffer_.data(), end_}, !ended_)) encoding_ = text_encoding::utf8;
}

void text_file::create(std::string_view dos_name) {
  close();
  dos::handle h = -1;
  check(dos::create(dos_name, h));
  write_to(h);
}

void text_file::write_to(dos::handle h) {
  close();
  start(h, true);
}

void text_file::close() {
  if (handle_ < 0) return;
  if (writing_) flush();
  // Until DOS has closed it the file counts as open, so that an owner can
  // tell a complete file from one that failed on the way.
  check(dos::close(handle_));
  handle_ = -1;
  pos_ = end_ = 0;
}

void text_file::discard() {
  if (handle_ < 0) return;
  dos::close(handle_);
  handle_ = -1;
  pos_ = end_ = pending_ = 0;
}

bool text_file::is_open() const { return handle_ >= 0; }

// A whole block, however the reads come: the first one decides the kind of
// the text from all of it.
bool text_file::fill() {
  if (handle_ < 0 || writing_ || ended_) return false;
  std::size_t filled = 0;
  while (filled < buffer_.size()) {
    std::size_t got = 0;
    check(dos::read(handle_, buffer_.data() + filled, buffer_.size() - filled, got));
    if (got == 0) {
      ended_ = true;
      break;
    }
    const auto* stop = static_cast<const char*>(std::memchr(buffer_.data() + filled, ctrl_z, got));
    if (stop != nullptr) {
      ended_ = true;
      filled = static_cast<std::size_t>(stop - buffer_.data());
      break;
    }
    filled += got;
  }
  pos_ = 0;
  end_ = filled;
  return filled > 0;
}

char text_file::read_char_at_block_end() {
  if (handle_ >= 0 && writing_) platform::runtime_error(not_open_for_input);
  if (eof()) return ctrl_z;
  return buffer_[pos_++];
}

std::string text_file::read_line() {
  std::string line;
  read_line(line);
  return line;
}

void text_file::read_line(std::string& into) {
  if (handle_ >= 0 && writing_) platform::runtime_error(not_open_for_input);
  read_line_from(*this, into, max_line_length);
}

void text_file::read_whole_line(std::string& into) {
  if (handle_ >= 0 && writing_) platform::runtime_error(not_open_for_input);
  read_line_from(*this, into, std::string::npos);
}

void text_file::flush() {
  if (pending_ == 0) return;
  const std::size_t count = pending_;
  pending_ = 0;
  check(dos::write(handle_, buffer_.data(), count));
}

void text_file::write(std::string_view text) {
  if (handle_ < 0 || !writing_) platform::runtime_error(not_open_for_output);
  // An empty view may have no storage at all, and memcpy wants some.
  if (text.empty()) return;
  if (text.size() > buffer_.size() - pending_) {
    flush();
    if (text.size() >= buffer_.size()) {
      check(dos::write(handle_, text.data(), text.size()));
      return;
    }
  }
  std::memcpy(buffer_.data() + pending_, text.data(), text.size());
  pending_ += text.size();
}

void text_file::write_char(char c) {
  if (handle_ < 0 || !writing_) platform::runtime_error(not_open_for_output);
  if (pending_ == buffer_.size()) flush();
  buffer_[pending_++] = c;
}

void text_file::write_line(std::string_view text) {
  write(text);
  write(line_end_of(kind_));
}

}  // namespace reformatter
