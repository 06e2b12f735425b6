/*
 * Writes text files into a test directory and checks that rows read forward, looked back for,
 * counted and numbered agree with each other. The starts gathered by a forward reading serve as
 * the measure, and rows_back, row_holding, count and number_of are held against them. The tests of
 * big files ask before the count has run as well as after it, because the answers then come by
 * different ways. Sizes and offsets place tabs and two-byte letters at 65536-byte edges.
 */
#include "viewer/text_rows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/stop_signals.h"
#include "platform/screen/program_exit.h"
#include "viewer/viewer_test_support.h"

namespace viewer {
namespace {

// The 200 x's break into rows of 80, 80 and 40 columns. The tab after "a" at column 0 runs to the
// stop at column 8, hence seven blanks before "b". Passing `at` as both start and next walks the
// file row by row.
TEST_F(viewer_dir, rows_break_long_lines_drop_line_ends_and_expand_tabs) {
  put("t.txt", std::string(200, 'x') + "\r\na\tb\n\nlast");
  text_rows rows;
  open_counted(rows, "T.TXT");
  ASSERT_EQ(rows.count(), 6u);
  const std::vector<std::string> expected{
      std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x'), "a       b", "", "last"};
  std::int64_t at = 0;
  for (const std::string& row : expected) EXPECT_EQ(text_of(rows.row_at(at, 0, &at)), row);
  EXPECT_EQ(at, rows.size());
  EXPECT_TRUE(rows.row_at(at).text.empty());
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
    // The step of 997 leaves 37 when divided by 64, an odd number, so the samples move through
    // every distance from a 64-row mark. Near the top, where fewer rows come before, the answer
    // must be the file's start.
    for (std::size_t r = 0; r < starts.size(); r += 997) {
      EXPECT_EQ(rows.rows_back(starts[r], 1), starts[r == 0 ? 0 : r - 1]) << r;
      EXPECT_EQ(rows.rows_back(starts[r], 24), starts[r < 24 ? 0 : r - 24]) << r;
    }
    EXPECT_EQ(rows.rows_back(rows.size(), 24), starts[starts.size() - 24]);
  };
  rows_found_back();
  // Reading rows forward and looking back must not have advanced the count, so row 1 has a start
  // but no number yet.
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
  // Index 65535 is the last byte of the line's first 65536, so blocks of that size read from the
  // line's start end on this tab, whose width depends on the column reached before it.
  line[65535] = '\t';
  put("long.txt", "first\n" + line + "\nlast\n");
  text_rows rows;
  ASSERT_EQ(rows.open("LONG.TXT"), 0);
  const std::vector<std::int64_t> starts = row_starts(rows);
  // The first pass looks back with nothing counted, the second with everything counted. One row
  // back is "last"; 24 and 1000 rows back land inside the long line.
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
  EXPECT_TRUE(rows.row_at(0).text.empty());
  // Looking back from the only row stays at 0 however many rows are asked for.
  EXPECT_EQ(rows.rows_back(0, 24), 0);
}

TEST_F(viewer_dir, line_of_exactly_eighty_columns_and_a_final_line_end_open_no_extra_row) {
  put("t.txt", std::string(80, 'y') + "\n" + std::string(80, 'z') + "\n");
  text_rows rows;
  open_counted(rows, "T.TXT");
  EXPECT_EQ(rows.count(), 2u);
  // The first line is 80 bytes and its line end, so the second starts at byte 81. A full row
  // followed by a line end must not leave a blank row between them.
  EXPECT_EQ(text_of(rows.row_at(81)), std::string(80, 'z'));
  EXPECT_EQ(rows.rows_back(rows.size(), 1), 81);
}

// Rows in each layout: the characters a row shows, read forward, and the
// same row starts found by the count and by the look back.
TEST_F(viewer_dir, rows_count_the_encodings_characters_in_each_layout) {
  // Each letter is two bytes, 200 in all. As UTF-8 the first 80 columns take 160 bytes; as CP866
  // the same bytes are 200 columns, or rows of 40, 40 and 20 pairs.
  const std::string cyrillic_utf8 = [] {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "ж";
    return text;
  }();
  // In the last two cases the tab after "a" covers columns 1 to 7. A window from column 4
  // therefore shows four blanks and "b", and one from column 10 starts on the second half of the
  // wide character at 9 and 10, which becomes one blank.
  const struct {
    const char* what;
    std::string text;
    row_layout layout;
    int first_column;
    std::vector<std::string> rows;
  } cases[] = {
      {"UTF-8 letters are one column each",
       cyrillic_utf8 + "\n",
       {text_encoding::utf8, true},
       0,
       {std::string(cyrillic_utf8, 0, 160), std::string(cyrillic_utf8, 160)}},
      {"the same bytes in CP866 are two",
       cyrillic_utf8,
       {text_encoding::cp866, true},
       0,
       {"╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢",
        "╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢",
        "╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢╨╢"}},
      {"a wide character that would cross the edge opens the next row",
       std::string(79, 'a') + "語b",
       {text_encoding::utf8, true},
       0,
       {std::string(79, 'a'), "語b"}},
      {"a combining mark takes no column",
       std::string(79, 'a') + "и\xCC\x81" + "b",
       {text_encoding::utf8, true},
       0,
       {std::string(79, 'a') + "и\xCC\x81", "b"}},
      {"bytes that are no UTF-8 are one replacement each",
       "\xD0\n\xFF\xE2\x82",
       {text_encoding::utf8, true},
       0,
       {"\uFFFD", "\uFFFD\uFFFD\uFFFD"}},
      {"cut rows are lines",
       std::string(200, 'x') + "\nshort\n",
       {text_encoding::cp866, false},
       0,
       {std::string(80, 'x'), "short"}},
      {"seen from column 21",
       std::string(20, 'x') + std::string(100, 'y') + "\nshort\n",
       {text_encoding::cp866, false},
       20,
       {std::string(80, 'y'), ""}},
      {"a wide character cut by the window is a blank", "a\tb語c語\n", {text_encoding::utf8, false}, 10, {" c語"}},
      {"so is the part of a tab in sight", "a\tb\n", {text_encoding::utf8, false}, 4, {"    b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("t.txt", c.text);
    text_rows rows;
    ASSERT_EQ(rows.open("T.TXT"), 0);
    rows.set_layout(c.layout);
    std::int64_t at = 0;
    std::vector<std::string> shown;
    while (at < rows.size()) shown.push_back(text_of(rows.row_at(at, c.first_column, &at)));
    EXPECT_EQ(shown, c.rows);
    const std::vector<std::int64_t> starts = row_starts(rows);
    EXPECT_EQ(rows.rows_back(rows.size(), 1), starts.back());
    // The count runs on the object already open, so it uses the layout set above.
    while (!rows.count_some()) {
    }
    EXPECT_EQ(rows.count(), starts.size());
    for (std::size_t r = 0; r < starts.size(); ++r) EXPECT_EQ(rows.row_holding(starts[r]), starts[r]);
  }
}

// A UTF-8 character cut by the count's and the look back's blocks is read
// whole on the next block.
TEST_F(viewer_dir, utf8_characters_across_blocks_are_counted_whole) {
  std::string text(65535, 'a');
  // The first of these letters takes bytes 65535 and 65536, across the edge of the first 65536
  // bytes. Every 500th character is a line end, so rows are both wrapped and ended by lines.
  for (int i = 0; i < 70000; ++i) text += i % 500 == 499 ? "\n" : "ж";
  put("t.txt", text);
  text_rows rows;
  open_counted(rows, "T.TXT", {text_encoding::utf8, true});
  const std::vector<std::int64_t> starts = row_starts(rows);
  EXPECT_EQ(rows.count(), starts.size());
  for (std::size_t r = 0; r < starts.size(); r += 37) EXPECT_EQ(rows.number_of(starts[r]), r);
  EXPECT_EQ(rows.rows_back(rows.size(), 50), starts[starts.size() - 50]);
}

TEST_F(viewer_dir, lines_are_found_by_number_and_columns_by_position) {
  put("t.txt", "one\ntwo\n\xD0\xB6\xD0\xB6x\n");
  text_rows rows;
  ASSERT_EQ(rows.open("T.TXT"), 0);
  rows.set_layout({text_encoding::utf8, false});
  EXPECT_EQ(rows.line_start(0), 0);
  EXPECT_EQ(rows.line_start(2), 8);
  // The file ends in a line end, yet no empty line follows it: a number too large gives the third
  // line, at 8.
  EXPECT_EQ(rows.line_start(99), 8);
  // Two letters of two bytes each come before byte 12, so its column is 2, not 4.
  EXPECT_EQ(rows.column_of(8, 12), 2);
}

TEST_F(viewer_dir, a_stop_while_the_rows_are_counted_ends_the_count) {
  put("big.txt", std::string(5 * 65536, 'x'));
  platform::install_signal_handlers();
  // The signal is raised before the file is opened, so the stop is already pending when reading
  // begins. It has to surface as a program_exit out of the calls below; if none is thrown, `code`
  // stays 0 and the check fails.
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
