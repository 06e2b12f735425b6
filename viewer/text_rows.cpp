#include "viewer/text_rows.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/runtime_stop.h"
#include "platform/screen/char_width.h"

namespace viewer {

namespace {

constexpr std::size_t block_size = 65536;
// The longest character of any encoding, which a block's end may cut.
constexpr std::size_t longest_character = 4;

// Screen columns a character of one of the code pages takes at `column`
// (from 0), given its first byte: CR takes none, since it only ends lines.
int byte_width(std::uint8_t first_byte, int column) {
  if (first_byte == '\r') return 0;
  if (first_byte == '\t') return tab_width - column % tab_width;
  return 1;
}

// The same for a character of UTF-8, as the terminal counts it; a
// combining mark with nothing before it in its row sits on a blank.
int utf8_width(char32_t c, std::uint8_t first_byte, int column) {
  if (first_byte < 0x80) return byte_width(first_byte, column);
  const int width = video::char_width(c);
  if (width < 0) return 1;
  return width == 0 && column == 0 ? 1 : width;
}

int width_of(const row_layout& layout, const decoded& c, std::uint8_t first_byte, int column) {
  return single_byte(layout.encoding) ? byte_width(first_byte, column) : utf8_width(c.character, first_byte, column);
}

const std::uint8_t* find_byte(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t wanted) {
  const void* found = std::memchr(from, wanted, static_cast<std::size_t>(end - from));
  return found ? static_cast<const std::uint8_t*>(found) : end;
}

// The first byte of the upper half, eight bytes at a step.
const std::uint8_t* find_upper(const std::uint8_t* from, const std::uint8_t* end) {
  constexpr std::uint64_t high_bits = 0x8080808080808080;
  for (std::uint64_t word = 0; end - from >= 8; from += 8) {
    std::memcpy(&word, from, sizeof word);
    if ((word & high_bits) != 0) break;
  }
  while (from < end && *from < 0x80) ++from;
  return from;
}

}  // namespace

// Finds where rows start in a stretch of the file a block at a time, by
// the same rules as read_row, without a step per byte: only tabs, carriage
// returns, line feeds and (in UTF-8) the bytes of characters beyond ASCII
// are looked at one by one, and a run of other bytes, each one column
// wide, moves the column and starts its rows at once. Cut rows start only
// after line feeds. `row_started(position)` hears of each row start before
// `limit`.
class text_rows::row_scanner {
 public:
  row_scanner(const row_layout& layout, int column, std::int64_t limit)
      : layout_(layout), column_(column), limit_(limit) {}
  int column() const { return column_; }

  // The bytes [from, end) of the file, `from` at file position `at`, the
  // file ending at `end` when `last`. Gives the position it got to: that of
  // `end`, or of a character the block's end cuts.
  template <class Sink>
  std::int64_t scan(const std::uint8_t* from, const std::uint8_t* end, std::int64_t at, bool last, Sink row_started) {
    const std::uint8_t* const base = from;
    const auto position = [&](const std::uint8_t* p) { return at + (p - base); };
    if (!layout_.wrap) {
      for (const std::uint8_t* feed = find_byte(from, end, '\n'); feed < end; feed = find_byte(feed + 1, end, '\n'))
        start_row(position(feed) + 1, row_started);
      return position(end);
    }
    const bool utf8 = !single_byte(layout_.encoding);
    while (from < end) {
      const std::uint8_t* const line_end = find_byte(from, end, '\n');
      const std::uint8_t* tab = find_byte(from, line_end, '\t');
      const std::uint8_t* carriage_return = find_byte(from, line_end, '\r');
      const std::uint8_t* upper = utf8 ? find_upper(from, line_end) : line_end;
      while (from < line_end) {
        const std::uint8_t* const special = std::min({tab, carriage_return, upper});
        take_plain(position(from), special - from, row_started);
        if (special == line_end) break;
        std::int64_t length = 1;
        if (special == tab) {
          place(position(special), byte_width('\t', column_), true, row_started);
          tab = find_byte(special + 1, line_end, '\t');
        } else if (special == carriage_return) {
          carriage_return = find_byte(special + 1, line_end, '\r');
        } else {
          decoded c = decode(layout_.encoding, special, end);
          if (c.length == 0 && !last) return position(special);
          if (c.length == 0) c = {replacement_character, 1};
          place(position(special), utf8_width(c.character, *special, column_), false, row_started);
          length = c.length;
          upper = find_upper(special + length, line_end);
        }
        from = special + length;
      }
      if (line_end == end) return position(end);
      start_row(position(line_end) + 1, row_started);
      column_ = 0;
      from = line_end + 1;
    }
    return position(end);
  }

 private:
  template <class Sink>
  void start_row(std::int64_t position, Sink& row_started) const {
    if (position < limit_) row_started(position);
  }

  // A character `width` columns wide at `position`; one that would go past
  // the last column opens the next row.
  template <class Sink>
  void place(std::int64_t position, int width, bool tab, Sink& row_started) {
    if (column_ + width > text_columns) {
      start_row(position, row_started);
      column_ = 0;
      // A tab at a row's start reaches the first tab stop.
      if (tab) width = tab_width;
    }
    column_ += width;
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

  row_layout layout_;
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
  buffered_pos_ = buffered_count_ = 0;
  start_count();
  return dos::error::none;
}

void text_rows::open(platform::stream file, std::int64_t size) {
  stream_.emplace(std::move(file));
  size_ = size;
  buffered_pos_ = buffered_count_ = 0;
  start_count();
}

void text_rows::set_layout(const row_layout& layout) {
  if (layout == layout_) return;
  layout_ = layout;
  start_count();
}

void text_rows::start_count() {
  marks_.assign(1, 0);
  count_ = 1;
  counted_to_ = 0;
  count_column_ = 0;
  counted_ = size_ == 0;
}

std::size_t text_rows::read_block(std::int64_t position, std::vector<std::uint8_t>& block, std::size_t count) {
  return read(position, block.data(), count);
}

std::size_t text_rows::read(std::int64_t position, std::uint8_t* to, std::size_t count) {
  platform::check_stop();
  if (stream_) {
    if (!stream_->seek(static_cast<std::uint64_t>(position))) return 0;
    std::size_t got = 0;
    for (std::ptrdiff_t step = 1; got < count && step > 0;
         got += static_cast<std::size_t>(std::max<std::ptrdiff_t>(step, 0)))
      step = stream_->read(to + got, count - got);
    return got;
  }
  std::int64_t at = 0;
  std::size_t got = 0;
  if (dos::seek(file_, position, dos::seek_from::start, at) != dos::error::none ||
      dos::read(file_, to, count, got) != dos::error::none)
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

bool text_rows::next_character(decoded& c) {
  const bool file_ends_in_buffer = buffer_start_ + static_cast<std::int64_t>(buffered_count_) >= size_;
  if (buffered_count_ - buffered_pos_ < longest_character && !file_ends_in_buffer) {
    buffer_start_ = position_;
    buffered_pos_ = 0;
    buffered_count_ = read_block(position_, buffer_, buffer_.size());
  }
  if (buffered_pos_ == buffered_count_) return false;
  const std::uint8_t* const at = buffer_.data() + buffered_pos_;
  c = decode(layout_.encoding, at, buffer_.data() + buffered_count_);
  // Cut only where the file ends.
  if (c.length == 0) c = {replacement_character, 1};
  buffered_pos_ += static_cast<std::size_t>(c.length);
  position_ += c.length;
  return true;
}

void text_rows::skip_line() {
  for (;;) {
    if (buffered_pos_ == buffered_count_) {
      buffer_start_ = position_;
      buffered_pos_ = 0;
      buffered_count_ = read_block(position_, buffer_, buffer_.size());
      if (buffered_count_ == 0) return;
    }
    const std::uint8_t* const from = buffer_.data() + buffered_pos_;
    const std::uint8_t* const end = buffer_.data() + buffered_count_;
    const std::uint8_t* const feed = find_byte(from, end, '\n');
    const std::size_t passed = static_cast<std::size_t>(feed - from) + (feed < end ? 1 : 0);
    buffered_pos_ += passed;
    position_ += static_cast<std::int64_t>(passed);
    if (feed < end) return;
  }
}

void text_rows::read_row(shown_row* cells, int first_column) {
  if (!layout_.wrap && cells == nullptr) return skip_line();
  const int last_column = first_column + text_columns;
  int column = 0;
  decoded c{};
  while (next_character(c)) {
    const std::int64_t start = position_ - c.length;
    const std::uint8_t first_byte = buffer_[buffered_pos_ - static_cast<std::size_t>(c.length)];
    if (first_byte == '\n') return;
    const int width = width_of(layout_, c, first_byte, column);
    if (layout_.wrap && column + width > text_columns) {
      // The character opens the next row.
      buffered_pos_ -= static_cast<std::size_t>(c.length);
      position_ = start;
      return;
    }
    if (cells != nullptr) {
      const bool whole = column >= first_column && column + width <= last_column;
      if (whole && first_byte != '\t' && first_byte != '\r') {
        cells->text += c.character;
        cells->starts.push_back(start);
      } else if (width > 0) {
        // A tab, or the part of a wide character the window's edge leaves
        // in sight, as blanks.
        for (int at = std::max(column, first_column); at < std::min(column + width, last_column); ++at) {
          cells->text += U' ';
          cells->starts.push_back(start);
        }
      }
    }
    column += width;
    if (!layout_.wrap && column >= last_column) return skip_line();
  }
}

shown_row text_rows::row_at(std::int64_t start, int first_column, std::int64_t* next) {
  shown_row shown;
  std::int64_t after = size_;
  if (start < size_) {
    seek(start);
    read_row(&shown, layout_.wrap ? 0 : first_column);
    // A file that shrank under the viewer ends its rows where it ends.
    after = position_ > start ? position_ : size_;
  }
  if (next) *next = after;
  return shown;
}

int text_rows::column_of(std::int64_t start, std::int64_t position) {
  seek(start);
  int column = 0;
  decoded c{};
  while (position_ < position && next_character(c))
    column += width_of(layout_, c, buffer_[buffered_pos_ - static_cast<std::size_t>(c.length)], column);
  return column;
}

std::int64_t text_rows::next_row(std::int64_t start) {
  if (start >= size_) return size_;
  seek(start);
  read_row(nullptr, 0);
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

template <class Sink>
void text_rows::scan_rows(std::int64_t from, std::int64_t to, Sink row_started) {
  row_started(from);
  row_scanner scanner(layout_, 0, to);
  for (std::int64_t at = from; at < to;) {
    // A few bytes past `to`, so that a character ending there is read whole.
    const std::int64_t wanted = std::min<std::int64_t>(to - at + longest_character, block_size);
    const std::size_t got = read_block(at, count_block_, static_cast<std::size_t>(wanted));
    if (got == 0) break;
    const std::int64_t next = scanner.scan(count_block_.data(), count_block_.data() + got, at,
                                           at + static_cast<std::int64_t>(got) >= size_, row_started);
    if (next == at) break;
    at = next;
  }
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
    scan_rows(line, start, [&](std::int64_t row) { ring[seen++ % n] = row; });
    if (seen >= n) return ring[(seen - n) % n];
    n -= seen;
    start = line;
  }
  return 0;
}

std::int64_t text_rows::row_holding(std::int64_t position) {
  position = std::clamp<std::int64_t>(position, 0, std::max<std::int64_t>(size_ - 1, 0));
  std::int64_t holding = 0;
  scan_rows(line_start_before(position + 1), position + 1, [&](std::int64_t row) { holding = row; });
  return holding;
}

std::int64_t text_rows::line_start(std::size_t line) {
  std::int64_t start = 0;
  for (std::int64_t at = 0; line > 0 && at < size_;) {
    const std::size_t got = read_block(at, count_block_, block_size);
    if (got == 0) break;
    const std::uint8_t* const end = count_block_.data() + got;
    for (const std::uint8_t* feed = find_byte(count_block_.data(), end, '\n'); feed < end && line > 0;
         feed = find_byte(feed + 1, end, '\n')) {
      const std::int64_t after = at + (feed - count_block_.data()) + 1;
      if (after >= size_) return start;
      start = after;
      --line;
    }
    at += static_cast<std::int64_t>(got);
  }
  return start;
}

bool text_rows::count_some() {
  row_scanner scanner(layout_, count_column_, size_);
  const auto count_row = [this](std::int64_t row) {
    if (count_ % rows_per_mark == 0) marks_.push_back(row);
    ++count_;
  };
  for (std::int64_t slice_end = std::min(counted_to_ + slice_bytes, size_); !counted_ && counted_to_ < slice_end;) {
    const std::size_t got = read_block(
        counted_to_, count_block_, static_cast<std::size_t>(std::min<std::int64_t>(size_ - counted_to_, block_size)));
    const std::int64_t next = got == 0 ? counted_to_
                                       : scanner.scan(count_block_.data(), count_block_.data() + got, counted_to_,
                                                      counted_to_ + static_cast<std::int64_t>(got) >= size_, count_row);
    if (next == counted_to_) {
      // The file ended early: the count ends with what could be read.
      counted_ = true;
      break;
    }
    counted_to_ = next;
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
