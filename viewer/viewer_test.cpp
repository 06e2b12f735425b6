#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Opens the file and counts it whole, slice by slice.
void open_counted(text_rows& rows, std::string_view name) {
  ASSERT_EQ(rows.open(name), 0);
  while (!rows.count_some()) {
  }
}

// Where each row starts, walking the file forward.
std::vector<std::int64_t> row_starts(text_rows& rows) {
  std::vector<std::int64_t> starts{0};
  for (std::int64_t at = rows.next_row(0); at < rows.size(); at = rows.next_row(at)) starts.push_back(at);
  return starts;
}

TEST_F(viewer_dir, rows_break_long_lines_drop_line_ends_and_expand_tabs) {
  put("t.txt", std::string(200, 'x') + "\r\na\tb\n\nlast");
  text_rows rows;
  open_counted(rows, "T.TXT");
  ASSERT_EQ(rows.count(), 6u);
  const std::vector<std::string> expected{std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x'),
                                          "a       b", "", "last"};
  std::int64_t at = 0;
  for (const std::string& row : expected) EXPECT_EQ(trimmed(rows.row_at(at, &at)), row);
  EXPECT_EQ(at, rows.size());
  EXPECT_EQ(rows.row_at(at), std::string(80, ' '));
}

// Rows are found again backwards from the line ends before them before
// the count has passed them, and through the marks kept every 64 rows
// after; numbered through the marks, across blocks and slices.
TEST_F(viewer_dir, every_row_of_a_big_file_is_found_again) {
  std::string text;
  for (int i = 0; i < 60000; ++i) text += "row " + std::to_string(i) + (i % 7 == 0 ? std::string(100, '-') : "") + "\n";
  ASSERT_GT(text.size(), static_cast<std::size_t>(text_rows::slice_bytes));
  put("big.txt", text);
  text_rows rows;
  ASSERT_EQ(rows.open("BIG.TXT"), 0);
  const std::vector<std::int64_t> starts = row_starts(rows);
  ASSERT_EQ(starts.size(), 60000u + 8572u);
  const auto rows_found_back = [&] {
    for (std::size_t r = 0; r < starts.size(); r += 997) {
      EXPECT_EQ(rows.rows_back(starts[r], 1), starts[r == 0 ? 0 : r - 1]) << r;
      EXPECT_EQ(rows.rows_back(starts[r], 24), starts[r < 24 ? 0 : r - 24]) << r;
    }
    EXPECT_EQ(rows.rows_back(rows.size(), 24), starts[starts.size() - 24]);
  };
  rows_found_back();
  EXPECT_EQ(rows.number_of(starts[1]), std::nullopt);
  open_counted(rows, "BIG.TXT");
  ASSERT_EQ(rows.count(), starts.size());
  rows_found_back();
  for (std::size_t r = 0; r < starts.size(); r += 997) EXPECT_EQ(rows.number_of(starts[r]), r);
}

// A line far longer than a block, with tabs and carriage returns in it, at
// a block's end too: the rows looked back for and counted are those read
// forward.
TEST_F(viewer_dir, line_longer_than_a_block_is_found_backwards_and_counted) {
  std::string line;
  for (int i = 0; line.size() < 200000; ++i) line += i % 97 == 0 ? "\t" : i % 89 == 0 ? "\r" : "w";
  line[65535] = '\t';
  put("long.txt", "first\n" + line + "\nlast\n");
  text_rows rows;
  ASSERT_EQ(rows.open("LONG.TXT"), 0);
  const std::vector<std::int64_t> starts = row_starts(rows);
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::size_t back : {1u, 24u, 1000u})
      EXPECT_EQ(rows.rows_back(rows.size(), back), starts[starts.size() - back]) << back << " " << pass;
    open_counted(rows, "LONG.TXT");
  }
  EXPECT_EQ(rows.count(), starts.size());
  EXPECT_EQ(rows.number_of(starts[starts.size() - 2]), starts.size() - 2);
}

TEST_F(viewer_dir, empty_file_is_one_blank_row) {
  put("empty.txt");
  text_rows rows;
  open_counted(rows, "EMPTY.TXT");
  EXPECT_EQ(rows.count(), 1u);
  EXPECT_EQ(rows.row_at(0), std::string(80, ' '));
  EXPECT_EQ(rows.rows_back(0, 24), 0);
}

TEST_F(viewer_dir, line_of_exactly_eighty_columns_and_a_final_line_end_open_no_extra_row) {
  put("t.txt", std::string(80, 'y') + "\n" + std::string(80, 'z') + "\n");
  text_rows rows;
  open_counted(rows, "T.TXT");
  EXPECT_EQ(rows.count(), 2u);
  EXPECT_EQ(rows.row_at(81), std::string(80, 'z'));
  EXPECT_EQ(rows.rows_back(rows.size(), 1), 81);
}

// Every byte but the line ends is a glyph of screen memory, escape and
// the other control bytes included.
TEST_F(viewer_dir, control_bytes_of_the_file_are_glyphs) {
  put("t.txt", std::string("\x1b[2J\x07\xE0\n", 6));
  platform::use_headless(key_script().escape());
  EXPECT_EQ(run_viewer("T.TXT"), 0);
  EXPECT_EQ(video::char_at(1, 1), 0x1B);
  EXPECT_EQ(video::char_at(5, 1), 0x07);
  EXPECT_EQ(video::char_at(6, 1), 0xE0);
}

TEST_F(viewer_dir, keys_page_through_the_text) {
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

// The first page, and the last, show before the count has reached them;
// their numbers fill in as it does (here no key ever leaves it time).
TEST_F(viewer_dir, big_file_shows_its_pages_before_its_rows_are_counted) {
  std::string text;
  for (int i = 1; i <= 200000; ++i) text += "line " + std::to_string(i) + "\n";
  put("big.txt", text);
  platform::use_headless(key_script().escape());
  EXPECT_EQ(run_viewer("BIG.TXT"), 0);
  EXPECT_EQ(trimmed(platform::row_text(1)), "line 1");
  const std::string status = platform::row_text(status_row);
  EXPECT_NE(status.find("  1-24 / "), std::string::npos) << status;
  EXPECT_NE(status.find("+   Esc"), std::string::npos) << status;

  platform::use_headless(key_script().extended(scan::end).escape());
  EXPECT_EQ(run_viewer("BIG.TXT"), 0);
  EXPECT_EQ(trimmed(platform::row_text(1)), "line 199977");
  EXPECT_EQ(trimmed(platform::row_text(text_rows_shown)), "line 200000");
  EXPECT_NE(platform::row_text(status_row).find("?-? / "), std::string::npos);
}

TEST_F(viewer_dir, ends_with_esc_qf10_and_f3) {
  put("short.txt", "text\n");
  for (const auto& keys : {key_script().escape(), key_script().key('q'), key_script().key('Q'),
                           key_script().extended(scan::f10), key_script().extended(scan::f3)}) {
    auto& machine = platform::use_headless(keys);
    EXPECT_EQ(run_viewer("SHORT.TXT"), 0);
    EXPECT_EQ(machine.keys_left(), 0u);
  }
}

TEST_F(viewer_dir, missing_file_is_said_and_waits_for_a_key) {
  auto& machine = platform::use_headless(key_script().key('x'));
  EXPECT_EQ(run_viewer("NONE.TXT"), 1);
  EXPECT_NE(platform::row_text(1).find("Не могу прочитать файл NONE.TXT"), std::string::npos);
  EXPECT_EQ(machine.keys_left(), 0u);
}

TEST_F(viewer_dir, a_stop_while_the_rows_are_counted_ends_the_count) {
  put("big.txt", std::string(5 * 65536, 'x'));
  platform::install_signal_handlers();
  std::raise(SIGTERM);
  text_rows rows;
  int code = 0;
  try {
    ASSERT_EQ(rows.open("BIG.TXT"), 0);
    while (!rows.count_some()) {
    }
  } catch (const platform::program_exit& stop) {
    code = stop.code;
  }
  EXPECT_EQ(code, 128 + SIGTERM);
}

}  // namespace
}  // namespace viewer
