#include "viewer/text_rows.h"

#include <algorithm>
#include <cstring>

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

const std::uint8_t* find_byte(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t wanted) {
  const void* found = std::memchr(from, wanted, static_cast<std::size_t>(end - from));
  return found ? static_cast<const std::uint8_t*>(found) : end;
}

}  // namespace

// Finds where rows start in a stretch of the file a block at a time, by
// the same rules as read_row, without a step per byte: only tabs, carriage
// returns and line feeds are looked at one by one, and a run of other
// bytes, each one column wide, moves the column and starts its rows at
// once. `row_started(position)` hears of each row start before `limit`.
class text_rows::row_scanner {
 public:
  row_scanner(int column, std::int64_t limit) : column_(column), limit_(limit) {}
  int column() const { return column_; }

  // The bytes [from, end) of the file, `from` at file position `at`.
  template <class Sink>
  void scan(const std::uint8_t* from, const std::uint8_t* end, std::int64_t at, Sink row_started) {
    const std::uint8_t* const base = from;
    const auto position = [&](const std::uint8_t* p) { return at + (p - base); };
    while (from < end) {
      const std::uint8_t* const line_end = find_byte(from, end, '\n');
      const std::uint8_t* tab = find_byte(from, line_end, '\t');
      const std::uint8_t* carriage_return = find_byte(from, line_end, '\r');
      while (from < line_end) {
        const std::uint8_t* const special = std::min(tab, carriage_return);
        take_plain(position(from), special - from, row_started);
        if (special == line_end) break;
        if (special == tab) {
          int width = width_at('\t', column_);
          if (column_ + width > text_columns) {
            start_row(position(special), row_started);
            column_ = 0;
            width = tab_width;
          }
          column_ += width;
          tab = find_byte(special + 1, line_end, '\t');
        } else {
          carriage_return = find_byte(special + 1, line_end, '\r');
        }
        from = special + 1;
      }
      if (line_end == end) return;
      start_row(position(line_end) + 1, row_started);
      column_ = 0;
      from = line_end + 1;
    }
  }

 private:
  template <class Sink>
  void start_row(std::int64_t position, Sink& row_started) const {
    if (position < limit_) row_started(position);
  }

  // `count` bytes one column wide from `position` on: a byte that would go
  // past the last column opens the next row.
  template <class Sink>
  void take_plain(std::int64_t position, std::int64_t count, Sink& row_started) {
    const std::int64_t total = column_ + count;
    if (total <= text_columns) {
      column_ = static_cast<int>(total);
      return;
    }
    const std::int64_t new_rows = (total - 1) / text_columns;
    for (std::int64_t row = 0, first = position + (text_columns - column_); row < new_rows; ++row)
      start_row(first + row * text_columns, row_started);
    column_ = static_cast<int>(total - new_rows * text_columns);
  }

  int column_;
  std::int64_t limit_;
};

text_rows::text_rows() : buffer_(block_size), count_block_(block_size) {}

text_rows::~text_rows() {
  if (file_ >= 0) dos::close(file_);
}

int text_rows::open(std::string_view dos_path) {
  if (const int error = dos::open(dos_path, dos::open_mode::read, file_); error != dos::error::none) return error;
  if (const int error = dos::file_size(file_, size_); error != dos::error::none) return error;
  marks_.assign(1, 0);
  count_ = 1;
  counted_to_ = 0;
  count_column_ = 0;
  counted_ = size_ == 0;
  buffered_pos_ = buffered_count_ = 0;
  return dos::error::none;
}

std::size_t text_rows::read_block(std::int64_t position, std::vector<std::uint8_t>& block, std::size_t count) {
  platform::check_stop();
  std::int64_t at = 0;
  std::size_t got = 0;
  if (dos::seek(file_, position, dos::seek_from::start, at) != dos::error::none ||
      dos::read(file_, block.data(), count, got) != dos::error::none)
    return 0;
  return got;
}

// Within the buffered block a page reads no disk.
void text_rows::seek(std::int64_t position) {
  position_ = position;
  if (position >= buffer_start_ && position - buffer_start_ < static_cast<std::int64_t>(buffered_count_)) {
    buffered_pos_ = static_cast<std::size_t>(position - buffer_start_);
    return;
  }
  buffered_pos_ = buffered_count_ = 0;
  buffer_start_ = position;
}

bool text_rows::next_byte(std::uint8_t& byte) {
  if (buffered_pos_ == buffered_count_) {
    buffer_start_ = position_;
    buffered_pos_ = 0;
    buffered_count_ = read_block(position_, buffer_, buffer_.size());
    if (buffered_count_ == 0) return false;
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

std::string text_rows::row_at(std::int64_t start, std::int64_t* next) {
  std::string shown;
  shown.reserve(text_columns);
  std::int64_t after = size_;
  if (start < size_) {
    seek(start);
    read_row(&shown);
    // A file that shrank under the viewer ends its rows where it ends.
    after = position_ > start ? position_ : size_;
  }
  if (next) *next = after;
  shown.resize(text_columns, ' ');
  return shown;
}

std::int64_t text_rows::next_row(std::int64_t start) {
  if (start >= size_) return size_;
  seek(start);
  read_row(nullptr);
  return position_ > start ? position_ : size_;
}

std::int64_t text_rows::line_start_before(std::int64_t position) {
  // The byte before `position` may be the line feed that ends its line.
  std::int64_t end = position - 1;
  while (end > 0) {
    const std::int64_t from = std::max<std::int64_t>(end - static_cast<std::int64_t>(block_size), 0);
    const std::size_t got = read_block(from, count_block_, static_cast<std::size_t>(end - from));
    if (got == 0) return 0;
    if (const void* feed = memrchr(count_block_.data(), '\n', got))
      return from + (static_cast<const std::uint8_t*>(feed) - count_block_.data()) + 1;
    end = from;
  }
  return 0;
}

std::int64_t text_rows::rows_back(std::int64_t start, std::size_t n) {
  start = std::min(start, size_);
  // Where the count has been, the marks lead there in at most 63 rows.
  if (const std::optional<std::size_t> number = number_of(start); number) {
    const std::size_t wanted = *number < n ? 0 : *number - n;
    std::int64_t at = marks_[wanted / rows_per_mark];
    for (std::size_t row = wanted - wanted % rows_per_mark; row < wanted; ++row) at = next_row(at);
    return at;
  }
  // The last n row starts seen, round a ring.
  std::vector<std::int64_t> ring(std::max<std::size_t>(n, 1));
  while (n > 0 && start > 0) {
    // The rows of the line before `start` are found from its line's start.
    const std::int64_t line = line_start_before(start);
    std::size_t seen = 0;
    const auto keep = [&](std::int64_t row) { ring[seen++ % n] = row; };
    keep(line);
    row_scanner scanner(0, start);
    for (std::int64_t at = line; at < start;) {
      const std::size_t got =
          read_block(at, count_block_, static_cast<std::size_t>(std::min<std::int64_t>(start - at, block_size)));
      if (got == 0) break;
      scanner.scan(count_block_.data(), count_block_.data() + got, at, keep);
      at += static_cast<std::int64_t>(got);
    }
    if (seen >= n) return ring[(seen - n) % n];
    n -= seen;
    start = line;
  }
  return 0;
}

bool text_rows::count_some() {
  row_scanner scanner(count_column_, size_);
  for (std::int64_t slice_end = std::min(counted_to_ + slice_bytes, size_); !counted_ && counted_to_ < slice_end;) {
    const std::size_t got = read_block(counted_to_, count_block_,
                                       static_cast<std::size_t>(std::min<std::int64_t>(slice_end - counted_to_, block_size)));
    if (got == 0) {
      // The file ended early: the count ends with what could be read.
      counted_ = true;
      break;
    }
    scanner.scan(count_block_.data(), count_block_.data() + got, counted_to_, [this](std::int64_t row) {
      if (count_ % rows_per_mark == 0) marks_.push_back(row);
      ++count_;
    });
    counted_to_ += static_cast<std::int64_t>(got);
  }
  count_column_ = scanner.column();
  if (counted_to_ >= size_) counted_ = true;
  return counted_;
}

std::optional<std::size_t> text_rows::number_of(std::int64_t start) {
  // A row that starts where the count stopped may not be counted yet.
  if (!counted_ && start >= counted_to_) return std::nullopt;
  const auto mark = std::upper_bound(marks_.begin(), marks_.end(), start) - 1;
  std::size_t number = static_cast<std::size_t>(mark - marks_.begin()) * rows_per_mark;
  for (std::int64_t at = *mark; at < start && at < size_; at = next_row(at)) ++number;
  return number;
}

}  // namespace viewer
