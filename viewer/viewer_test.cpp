#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/dos/dos_test_support.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/stop_signals.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "viewer/text_rows.h"

namespace viewer {
namespace {

namespace scan = keyboard::scan;
using platform::key_script;

class viewer_dir : public dos_dir {};

std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST_F(viewer_dir, RowsBreakLongLinesDropLineEndsAndExpandTabs) {
  put("t.txt", std::string(200, 'x') + "\r\na\tb\n\nlast");
  text_rows rows;
  ASSERT_EQ(rows.load("T.TXT"), 0);
  ASSERT_EQ(rows.count(), 6u);
  EXPECT_EQ(rows.row(0), std::string(80, 'x'));
  EXPECT_EQ(rows.row(1), std::string(80, 'x'));
  EXPECT_EQ(trimmed(rows.row(2)), std::string(40, 'x'));
  EXPECT_EQ(trimmed(rows.row(3)), "a       b");
  EXPECT_EQ(trimmed(rows.row(4)), "");
  EXPECT_EQ(trimmed(rows.row(5)), "last");
  EXPECT_EQ(rows.row(6), std::string(80, ' '));
}

// Rows are found again from the marks kept every 64 rows, across blocks.
TEST_F(viewer_dir, EveryRowOfABigFileIsFoundAgain) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "row " + std::to_string(i) + (i % 7 == 0 ? std::string(100, '-') : "") + "\n";
  put("big.txt", text);
  text_rows rows;
  ASSERT_EQ(rows.load("BIG.TXT"), 0);
  ASSERT_EQ(rows.count(), 20000u + 2858u);
  std::size_t r = 0;
  for (int i = 0; i < 20000; ++i, ++r) {
    ASSERT_EQ(trimmed(rows.row(r)).substr(0, 4 + std::to_string(i).size()), "row " + std::to_string(i)) << r;
    if (i % 7 == 0) ++r;
  }
}

TEST_F(viewer_dir, EmptyFileIsOneBlankRow) {
  put("empty.txt");
  text_rows rows;
  ASSERT_EQ(rows.load("EMPTY.TXT"), 0);
  EXPECT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows.row(0), std::string(80, ' '));
}

TEST_F(viewer_dir, LineOfExactlyEightyColumnsAndAFinalLineEndOpenNoExtraRow) {
  put("t.txt", std::string(80, 'y') + "\n" + std::string(80, 'z') + "\n");
  text_rows rows;
  ASSERT_EQ(rows.load("T.TXT"), 0);
  EXPECT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows.row(1), std::string(80, 'z'));
}

// Every byte but the line ends is a glyph of screen memory, escape and
// the other control bytes included.
TEST_F(viewer_dir, ControlBytesOfTheFileAreGlyphs) {
  put("t.txt", std::string("\x1b[2J\x07\xE0\n", 6));
  platform::use_headless(key_script().escape());
  EXPECT_EQ(run_viewer("T.TXT"), 0);
  EXPECT_EQ(video::char_at(1, 1), 0x1B);
  EXPECT_EQ(video::char_at(5, 1), 0x07);
  EXPECT_EQ(video::char_at(6, 1), 0xE0);
}

TEST_F(viewer_dir, KeysPageThroughTheText) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
  put("long.txt", text);
  struct turn {
    key_script keys;
    std::string first_row;
  };
  const turn turns[] = {
      {key_script().escape(), "line 1"},
      {key_script().extended(scan::down).extended(scan::down).escape(), "line 3"},
      {key_script().extended(scan::page_down).escape(), "line 25"},
      {key_script().extended(scan::right).extended(scan::page_up).extended(scan::up).escape(), "line 1"},
      {key_script().extended(scan::end).escape(), "line 77"},
      {key_script().extended(scan::end).extended(scan::down).extended(scan::page_down).escape(), "line 77"},
      {key_script().extended(scan::end).extended(scan::home).escape(), "line 1"},
  };
  for (const auto& t : turns) {
    platform::use_headless(t.keys);
    EXPECT_EQ(run_viewer("LONG.TXT"), 0);
    EXPECT_EQ(trimmed(platform::row_text(1)), t.first_row);
  }
  EXPECT_NE(platform::row_text(status_row).find("LONG.TXT"), std::string::npos);
  EXPECT_NE(platform::row_text(status_row).find("1-24 / 100"), std::string::npos);
}

TEST_F(viewer_dir, EndsWithEscQF10AndF3) {
  put("short.txt", "text\n");
  for (const auto& keys : {key_script().escape(), key_script().key('q'), key_script().key('Q'),
                           key_script().extended(scan::f10), key_script().extended(scan::f3)}) {
    auto& machine = platform::use_headless(keys);
    EXPECT_EQ(run_viewer("SHORT.TXT"), 0);
    EXPECT_EQ(machine.keys_left(), 0u);
  }
}

TEST_F(viewer_dir, MissingFileIsSaidAndWaitsForAKey) {
  auto& machine = platform::use_headless(key_script().key('x'));
  EXPECT_EQ(run_viewer("NONE.TXT"), 1);
  EXPECT_NE(platform::row_text(1).find("Не могу прочитать файл NONE.TXT"), std::string::npos);
  EXPECT_EQ(machine.keys_left(), 0u);
}

TEST_F(viewer_dir, AStopWhileTheRowsAreCountedEndsTheCount) {
  put("big.txt", std::string(5 * 65536, 'x'));
  platform::install_signal_handlers();
  std::raise(SIGTERM);
  text_rows rows;
  int code = 0;
  try {
    rows.load("BIG.TXT");
  } catch (const platform::program_exit& stop) {
    code = stop.code;
  }
  EXPECT_EQ(code, 128 + SIGTERM);
}

}  // namespace
}  // namespace viewer
