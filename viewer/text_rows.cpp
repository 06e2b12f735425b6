#include "viewer/text_rows.h"

#include "platform/runtime/runtime_stop.h"

namespace viewer {

namespace {

constexpr std::size_t block_size = 65536;

// Screen columns a byte takes at column `column` (from 0); CR and LF take
// none, since they only end lines.
int width_at(std::uint8_t byte, int column) {
  if (byte == '\r' || byte == '\n') return 0;
  if (byte == '\t') return tab_width - column % tab_width;
  return 1;
}

}  // namespace

text_rows::text_rows() : buffer_(block_size) {}

text_rows::~text_rows() {
  if (file_ >= 0) dos::close(file_);
}

bool text_rows::seek(std::int64_t position) {
  std::int64_t at = 0;
  buffered_pos_ = buffered_count_ = 0;
  position_ = position;
  return dos::seek(file_, position, dos::seek_from::start, at) == dos::error::none;
}

bool text_rows::next_byte(std::uint8_t& byte) {
  if (buffered_pos_ == buffered_count_) {
    // Counting the rows of a big file reads it whole before any key is
    // looked at; a stop is honoured at every block of it.
    platform::check_stop();
    std::size_t got = 0;
    if (dos::read(file_, buffer_.data(), buffer_.size(), got) != dos::error::none || got == 0) return false;
    buffered_pos_ = 0;
    buffered_count_ = got;
  }
  byte = buffer_[buffered_pos_++];
  ++position_;
  return true;
}

void text_rows::read_row(std::string* cells) {
  int column = 0;
  std::uint8_t byte = 0;
  while (next_byte(byte)) {
    if (byte == '\n') return;
    const int width = width_at(byte, column);
    if (column + width > text_columns) {
      // The byte opens the next row.
      put_back();
      return;
    }
    if (cells && width > 0) cells->append(static_cast<std::size_t>(width), byte == '\t' ? ' ' : static_cast<char>(byte));
    column += width;
  }
}

int text_rows::load(std::string_view dos_path) {
  if (const int error = dos::open(dos_path, dos::open_mode::read, file_); error != dos::error::none) return error;
  if (const int error = dos::file_size(file_, size_); error != dos::error::none) return error;
  marks_.clear();
  count_ = 0;
  seek(0);
  // A last line end opens no row of its own; an empty file has one row.
  do {
    if (count_ % rows_per_mark == 0) marks_.push_back(position_);
    const std::int64_t start = position_;
    read_row(nullptr);
    ++count_;
    if (position_ == start) break;  // nothing more could be read
  } while (position_ < size_);
  next_row_ = count_;  // no row starts where the count stopped
  return dos::error::none;
}

std::string text_rows::row(std::size_t r) {
  std::string shown;
  shown.reserve(text_columns);
  if (r < count_) {
    const std::size_t mark_row = r - r % rows_per_mark;
    bool placed = next_row_ <= r && next_row_ >= mark_row;
    if (!placed) {
      placed = seek(marks_[r / rows_per_mark]);
      next_row_ = placed ? mark_row : count_;
    }
    if (placed) {
      for (; next_row_ < r; ++next_row_) read_row(nullptr);
      read_row(&shown);
      ++next_row_;
    }
  }
  shown.resize(text_columns, ' ');
  return shown;
}

}  // namespace viewer
