#include "viewer/text_rows.h"

#include <array>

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

text_rows::~text_rows() {
  if (file_ >= 0) dos::close(file_);
}

int text_rows::load(std::string_view dos_path) {
  if (const int error = dos::open(dos_path, dos::open_mode::read, file_); error != dos::error::none) return error;
  if (const int error = dos::file_size(file_, size_); error != dos::error::none) return error;
  index();
  return dos::error::none;
}

void text_rows::index() {
  starts_.assign(1, 0);
  std::array<std::uint8_t, block_size> block;
  std::int64_t position = 0, at = 0;
  dos::seek(file_, 0, dos::seek_from::start, at);
  int column = 0;
  for (;;) {
    std::size_t got = 0;
    if (dos::read(file_, block.data(), block.size(), got) != dos::error::none || got == 0) break;
    for (std::size_t i = 0; i < got; ++i, ++position) {
      const std::uint8_t byte = block[i];
      if (byte == '\n') {
        starts_.push_back(position + 1);
        column = 0;
        continue;
      }
      const int width = width_at(byte, column);
      if (column + width > text_columns) {
        starts_.push_back(position);
        column = 0;
      }
      column += width_at(byte, column);
    }
  }
  // A last line end opens no row of its own.
  if (starts_.size() > 1 && starts_.back() >= position) starts_.pop_back();
}

std::string text_rows::row(std::size_t r) {
  std::string shown;
  shown.reserve(text_columns);
  if (r < starts_.size()) {
    const std::int64_t begin = starts_[r];
    const std::int64_t end = r + 1 < starts_.size() ? starts_[r + 1] : size_;
    std::int64_t at = 0;
    std::array<std::uint8_t, 4096> block;
    if (dos::seek(file_, begin, dos::seek_from::start, at) == dos::error::none) {
      for (std::int64_t left = end - begin; left > 0 && shown.size() < text_columns;) {
        std::size_t got = 0;
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, block.size()));
        if (dos::read(file_, block.data(), want, got) != dos::error::none || got == 0) break;
        left -= static_cast<std::int64_t>(got);
        for (std::size_t i = 0; i < got && shown.size() < text_columns; ++i) {
          const std::uint8_t byte = block[i];
          const int width = width_at(byte, static_cast<int>(shown.size()));
          if (byte == '\t') shown.append(static_cast<std::size_t>(width), ' ');
          else if (width > 0) shown.push_back(static_cast<char>(byte));
        }
      }
    }
  }
  shown.resize(text_columns, ' ');
  return shown;
}

}  // namespace viewer
