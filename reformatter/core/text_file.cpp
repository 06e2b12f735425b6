#include "reformatter/core/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/screen/program_exit.h"

namespace reformatter {

namespace {

constexpr std::size_t buffer_size = 1 << 16;
constexpr char ctrl_z = 0x1A;

// The run-time library's own numbers for using a file the wrong way round.
constexpr int not_open_for_input = 104;
constexpr int not_open_for_output = 105;

void check(int dos_error) {
  if (dos_error != dos::error::none) platform::runtime_error(dos_error);
}

}  // namespace

text_file::~text_file() {
  if (handle_ >= 0 && writing_ && end_ > 0) dos::write(handle_, buffer_.data(), end_);
  discard();
}

void text_file::start(dos::handle h, bool writing) {
  handle_ = h;
  writing_ = writing;
  at_ctrl_z_ = false;
  buffer_.resize(buffer_size);
  pos_ = 0;
  end_ = 0;
}

void text_file::open_read(std::string_view dos_name) {
  close();
  dos::handle h = -1;
  check(dos::open(dos_name, dos::open_mode::read, h));
  start(h, false);
}

void text_file::create(std::string_view dos_name) {
  close();
  dos::handle h = -1;
  check(dos::create(dos_name, h));
  start(h, true);
}

void text_file::create_like(std::string_view dos_name, std::string_view model) {
  close();
  dos::handle h = -1;
  check(dos::create_like(dos_name, model, h));
  start(h, true);
}

void text_file::close() {
  if (handle_ < 0) return;
  if (writing_) flush();
  // Until DOS has closed it the file counts as open, so that an owner can
  // tell a complete file from one that failed on the way.
  check(dos::close(handle_));
  handle_ = -1;
}

void text_file::discard() {
  if (handle_ < 0) return;
  dos::close(handle_);
  handle_ = -1;
  end_ = pos_ = 0;
}

bool text_file::is_open() const { return handle_ >= 0; }

bool text_file::fill() {
  std::size_t got = 0;
  check(dos::read(handle_, buffer_.data(), buffer_.size(), got));
  pos_ = 0;
  end_ = got;
  return got > 0;
}

bool text_file::eof() {
  if (handle_ < 0 || writing_ || at_ctrl_z_) return true;
  if (pos_ == end_ && !fill()) return true;
  if (buffer_[pos_] == ctrl_z) at_ctrl_z_ = true;
  return at_ctrl_z_;
}

std::string text_file::read_line() {
  std::string line;
  read_line(line);
  return line;
}

void text_file::skip_line_end() {
  ++pos_;  // the CR
  if (!eof() && buffer_[pos_] == '\n') ++pos_;
}

void text_file::read_line(std::string& into) { read_line_into(into, max_line_length); }

void text_file::read_whole_line(std::string& into) { read_line_into(into, std::string::npos); }

void text_file::read_line_into(std::string& into, std::size_t limit) {
  if (handle_ >= 0 && writing_) platform::runtime_error(not_open_for_input);
  into.clear();
  while (!eof()) {
    const std::size_t room = limit - into.size();
    if (room == 0) {
      if (buffer_[pos_] == '\r') skip_line_end();
      return;
    }
    const char* begin = buffer_.data() + pos_;
    const std::size_t span = std::min(end_ - pos_, room);
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', span));
    const std::size_t scanned = cr ? static_cast<std::size_t>(cr - begin) : span;
    const auto* stop = static_cast<const char*>(std::memchr(begin, ctrl_z, scanned));
    const std::size_t taken = stop ? static_cast<std::size_t>(stop - begin) : scanned;
    into.append(begin, taken);
    pos_ += taken;
    if (stop) {
      at_ctrl_z_ = true;
      return;
    }
    if (cr) {
      skip_line_end();
      return;
    }
  }
}

char text_file::read_char() {
  if (handle_ >= 0 && writing_) platform::runtime_error(not_open_for_input);
  if (eof()) return ctrl_z;
  return buffer_[pos_++];
}

void text_file::flush() {
  if (end_ == 0) return;
  const std::size_t count = end_;
  end_ = 0;
  check(dos::write(handle_, buffer_.data(), count));
}

void text_file::write(std::string_view text) {
  if (handle_ < 0 || !writing_) platform::runtime_error(not_open_for_output);
  // An empty view may have no storage at all, and memcpy wants some.
  if (text.empty()) return;
  if (text.size() > buffer_.size() - end_) {
    flush();
    if (text.size() >= buffer_.size()) {
      check(dos::write(handle_, text.data(), text.size()));
      return;
    }
  }
  std::memcpy(buffer_.data() + end_, text.data(), text.size());
  end_ += text.size();
}

void text_file::write_char(char c) {
  if (handle_ < 0 || !writing_) platform::runtime_error(not_open_for_output);
  if (end_ == buffer_.size()) flush();
  buffer_[end_++] = c;
}

void text_file::write_line(std::string_view text) {
  write(text);
  write("\r\n");
}

}  // namespace reformatter
