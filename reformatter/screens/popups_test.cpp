/*
 * Opens each pop-up over a patterned screen, feeds it a scripted run of keys and expects the page
 * and console window to be as they were. The cases form a table of label, call and keys, and one
 * loop gives each a fresh headless machine. Help is read from a file written to a scratch
 * directory, which is made current while the cases run.
 */
#include "reformatter/screens/popups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/core/jobs_test_support.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;
namespace scan = keyboard::scan;
using platform::key_script;

// Copies the page byte by byte, characters and attributes alike, so one comparison covers both.
std::vector<std::uint8_t> visible_page() {
  std::vector<std::uint8_t> bytes(video::page_bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = video::memory().get(i);
  return bytes;
}

struct popup_case {
  const char* what;
  std::function<void()> open;
  key_script keys;
};

TEST(popups, each_puts_back_every_cell_it_covered_and_the_window_it_found) {
  scratch_directory dir;
  std::string help;
  // Thirty lines are more than a 25-row screen holds, so the text cannot be shown without a pause.
  for (int i = 1; i <= 30; ++i) help += "~help~ line " + std::to_string(i) + "\r\n";
  dir.write("QAX-TEXT.HLP", help);
  const fs::path saved = fs::current_path();
  fs::current_path(dir.host(""));

  const std::vector<popup_case> cases = {
      {"help to its end", [] { show_help("QAX-TEXT.HLP"); }, key_script().key(' ').key(' ')},
      {"help left at a pause", [] { show_help("QAX-TEXT.HLP"); }, key_script().escape()},
      {"calculator", run_calculator, key_script().text("1/3=").extended(scan::f5).escape()},
      {"calculator in its error state", run_calculator, key_script().text("1/0=").escape()},
      {"calendar by Esc", run_calendar, key_script().extended(scan::up).extended(scan::down).key('x').escape()},
      {"calendar by Alt-X", run_calendar, key_script().extended(scan::alt_x)},
  };
  for (const auto& c : cases) {
    auto& machine = platform::use_headless(c.keys);
    // A fixed date and time keep the run independent of the day it is made on.
    machine.set_clock({2000, 1, 21, 5}, {12, 0, 0, 0});
    // Neighbouring bytes differ, and i / 160 adds the row number so that rows differ too: byte 0
    // is 0, byte 160 is 5921 mod 256 = 33. Cells put back in the wrong place would therefore not
    // match.
    for (std::size_t i = 0; i < video::page_bytes; ++i)
      video::memory().put(i, static_cast<std::uint8_t>(i * 37 + i / 160));
    console::window(1, 1, 80, 25);
    const auto before = visible_page();
    c.open();
    EXPECT_EQ(visible_page(), before) << c.what;
    // A key left over would mean the pop-up closed before its script ended.
    EXPECT_EQ(machine.keys_left(), 0u) << c.what;
    EXPECT_EQ(console::window_left(), 1) << c.what;
    EXPECT_EQ(console::window_top(), 1) << c.what;
    EXPECT_EQ(console::window_right(), 80) << c.what;
    EXPECT_EQ(console::window_bottom(), 25) << c.what;
  }
  fs::current_path(saved);
}

}  // namespace
}  // namespace reformatter
