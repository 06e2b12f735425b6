// The machine for tests: keys come from a script, delays are counted and
// not slept, the clock is set by the test, and screen memory is read back as
// UTF-8 text and attribute bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/backend.h"

namespace platform {

// The keys a test presses, in DOS key-stream form.
class key_script {
 public:
  key_script& key(char c);            // a plain key (CP866)
  key_script& text(std::string_view cp866_bytes);
  key_script& extended(char scan);    // 0, then the scan code
  key_script& enter() { return key(13); }
  key_script& escape() { return key(27); }
  std::deque<char> take() { return std::move(keys_); }

 private:
  std::deque<char> keys_;
};

// A key read when the script has run dry throws script_exhausted (see
// program_exit.h). A program that waits by testing for a key ends the same
// way once it has found an empty script empty_polls_allowed times in a row,
// so that a test of an animation that runs "until a key is pressed" ends.
// A test that finds no key counts as a delay of its time-out.
class headless_backend : public backend {
 public:
  static constexpr long empty_polls_allowed = 10000;

  explicit headless_backend(key_script script = {});

  void present() override;
  char next_key() override;
  bool key_within(int milliseconds) override;
  void delay(int milliseconds) override;
  dos_clock::date today() override;
  dos_clock::time now() override;
  void beep() override;
  void restore() override;

  void set_clock(dos_clock::date d, dos_clock::time t);
  void add_keys(key_script script);
  long delay_calls() const;
  long long delayed_milliseconds() const;
  int beeps() const;
  std::size_t keys_left() const;

 private:
  std::deque<char> keys_;
  dos_clock::date date_{1995, 12, 21, 4};
  dos_clock::time time_{9, 5, 0, 0};
  long delay_calls_ = 0;
  long long delayed_ms_ = 0;
  int beeps_ = 0;
  long empty_polls_ = 0;
};

// Installs a fresh headless backend (and a cleared screen memory) and
// returns it for the test to steer and read.
headless_backend& use_headless(key_script script = {});

// Screen memory read back: `count` cells of a page from (column, row) on as
// UTF-8 glyphs (a zero byte shown as a blank), a whole row of 80 so, and the
// row's 80 attribute bytes.
std::string cells_text(int column, int row, int count, int page = 0);
std::string row_text(int row, int page = 0);
std::vector<std::uint8_t> row_attributes(int row, int page = 0);
// The same cells as a UTF-8 terminal shows them: the character a cell
// carries (with its marks) in place of its byte, nothing for the right half
// of a double-width one.
std::string shown_text(int column, int row, int count);

}  // namespace platform
