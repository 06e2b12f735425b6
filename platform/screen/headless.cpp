// The scripted machine of the screen tests.
#include "platform/screen/headless.h"

#include "platform/runtime/cp866.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"

namespace platform {

key_script& key_script::key(char c) {
  keys_.push_back(c);
  return *this;
}

key_script& key_script::text(std::string_view cp866_bytes) {
  keys_.insert(keys_.end(), cp866_bytes.begin(), cp866_bytes.end());
  return *this;
}

key_script& key_script::extended(char scan) {
  keys_.push_back(0);
  keys_.push_back(scan);
  return *this;
}

headless_backend::headless_backend(key_script script) : keys_(script.take()) {}

void headless_backend::present() {}

char headless_backend::next_key() {
  if (keys_.empty()) throw script_exhausted{};
  // Only empty polls in a row count towards the limit; a key read or found starts the count again.
  empty_polls_ = 0;
  const char c = keys_.front();
  keys_.pop_front();
  return c;
}

bool headless_backend::key_within(int milliseconds) {
  if (!keys_.empty()) {
    empty_polls_ = 0;
    return true;
  }
  // The first 10000 empty polls return false and the next one throws, before its time-out is added
  // to the delays.
  if (++empty_polls_ > empty_polls_allowed) throw script_exhausted{};
  // A poll with no time-out is not counted as a delay call.
  if (milliseconds > 0) delay(milliseconds);
  return false;
}

void headless_backend::delay(int milliseconds) {
  ++delay_calls_;
  delayed_ms_ += milliseconds;
}

dos_clock::date headless_backend::today() { return date_; }
dos_clock::time headless_backend::now() { return time_; }
void headless_backend::beep() { ++beeps_; }
void headless_backend::restore() {}

void headless_backend::set_clock(dos_clock::date d, dos_clock::time t) {
  date_ = d;
  time_ = t;
}

void headless_backend::add_keys(key_script script) {
  // The new keys go behind those still unread.
  auto more = script.take();
  keys_.insert(keys_.end(), more.begin(), more.end());
}

long headless_backend::delay_calls() const { return delay_calls_; }
long long headless_backend::delayed_milliseconds() const { return delayed_ms_; }
int headless_backend::beeps() const { return beeps_; }
// Counts bytes of the key stream, so an unread extended key counts as two.
std::size_t headless_backend::keys_left() const { return keys_.size(); }

headless_backend& use_headless(key_script script) {
  auto machine = std::make_unique<headless_backend>(std::move(script));
  // The reference is taken before ownership moves to the active slot. The object itself stays
  // where it is, so the reference holds until another backend is installed.
  auto& installed = *machine;
  use_backend(std::move(machine));
  // The size is halved because fill_cells counts cells of two bytes. Clearing comes before the
  // mode is set: the other way round it would wipe the blanks and the 0x07 attributes that mode 3
  // puts on page 0.
  video::memory().fill_cells(0, video::page_count * video::page_bytes / 2, 0, 0);
  video::set_mode3();
  return installed;
}

std::string cells_text(int column, int row, int count, int page) {
  std::string text;
  for (int x = column; x < column + count; ++x) {
    const auto c = video::memory().get(video::cell_offset(page, x, row));
    // The result is UTF-8, so it can be longer in bytes than `count`; box glyphs and Cyrillic
    // letters take several bytes each.
    cp866::append_utf8(text, c == 0 ? U' ' : cp866::to_unicode(c));
  }
  return text;
}

std::string shown_text(int column, int row, int count) {
  std::string text;
  for (int x = column; x < column + count; ++x) {
    const video::cell_character shown = video::memory().character(video::cell_offset(0, x, row));
    if (shown.right_half) continue;
    if (shown.base == 0) {
      text += cells_text(x, row, 1);
      continue;
    }
    cp866::append_utf8(text, shown.base);
    for (const char32_t mark : shown.marks)
      if (mark != 0) cp866::append_utf8(text, mark);
  }
  return text;
}

std::string row_text(int row, int page) { return cells_text(1, row, video::columns, page); }

std::vector<std::uint8_t> row_attributes(int row, int page) {
  std::vector<std::uint8_t> attributes;
  for (int column = 1; column <= video::columns; ++column)
    attributes.push_back(video::memory().get(video::cell_offset(page, column, row) + 1));
  return attributes;
}

}  // namespace platform
