/*
 * Runs the whole viewer against a headless screen: a test puts a file in the fixture's folder,
 * gives use_headless a script of keys, calls run_viewer, and reads the rows, attributes and status
 * row it left behind. The script has to be set before each run and has to bring the run to its
 * end, because a viewer that asks for a key after the last one gets script_exhausted. Table tests
 * start the viewer afresh for each case, so no position or layout carries over.
 */
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "viewer/viewer_test_support.h"

namespace viewer {
namespace {

namespace scan = keyboard::scan;
using platform::key_script;

// A row of blanks comes out empty: find_last_not_of gives npos, npos + 1 wraps round to 0, and
// erase takes the whole string.
std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Every byte but the line ends is a glyph of screen memory, escape and
// the other control bytes included.
TEST_F(viewer_dir, control_bytes_of_the_file_are_glyphs) {
  // The length 6 takes the bytes up to E0 and leaves the line feed out. They fill columns 1 to 6
  // in order, so finding 07 in column 5 shows that the four bytes before it took a cell each and
  // were not obeyed as an escape sequence.
  put("t.txt", std::string("\x1b[2J\x07\xE0\n", 6));
  platform::use_headless(key_script().escape());
  // The encoding is forced so that the outcome does not hang on what would be recognised in six
  // bytes; in CP866 the byte E0 is expected in its cell unchanged.
  EXPECT_EQ(run_viewer("T.TXT", {text_encoding::cp866, std::nullopt}), 0);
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
  // Reads the screen left by the last turn, End then Home, which is why the range is back at 1-24.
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
  // The range is known at once, since the page starts at the first row; the "+" after the total
  // marks a count that is still going on.
  EXPECT_NE(status.find("  1-24 / "), std::string::npos) << status;
  EXPECT_NE(status.find("+  F1"), std::string::npos) << status;

  platform::use_headless(key_script().extended(scan::end).escape());
  EXPECT_EQ(run_viewer("BIG.TXT"), 0);
  // 200000 - 24 + 1 = 199977. The last page is found from the end of the file, so its text is
  // right while its row numbers, which need the rows before it counted, still show as "?-?".
  EXPECT_EQ(trimmed(platform::row_text(1)), "line 199977");
  EXPECT_EQ(trimmed(platform::row_text(text_rows_shown)), "line 200000");
  EXPECT_NE(platform::row_text(status_row).find("?-? / "), std::string::npos);
}

// Goes through shown_text, for characters such as 語 that CP866 has no byte for. Cutting at the
// last non-blank byte is sound in UTF-8, where no part of a longer character equals a space.
std::string shown_row_text(int row) {
  std::string text = platform::shown_text(1, row, video::columns);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string status_text() { return platform::row_text(status_row); }

// A letter in each encoding, each recognised, shown as itself and its
// encoding named on the status row.
TEST_F(viewer_dir, a_letter_in_each_encoding_is_shown_decoded) {
  // No encoding is passed in, so both the recognition and the decoding are tested. The 5 after the
  // euro sign is written \x35 because a hex escape takes in all the hex digits after it, and a
  // plain 5 would become part of \xAC.
  const struct {
    std::string bytes;
    std::string name;
    std::string shown;
  } letters[] = {
      {"\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xC2\xAB\xD1\x87\xD0\xB0\xD1\x8E\xC2\xBB \xE2\x80\x94 "
       "\xE2\x82\xAC\x35 \xE8\xAA\x9E!",
       "UTF-8", "Съешь же «чаю» — €5 語!"},
      {"\x91\xEA\xA5\xE8\xEC \xA6\xA5 \xA5\xE9\xF1", "CP866", "Съешь же ещё"},
      {"\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xAB\xF7\xE0\xFE\xBB \x97 \xEC\xEE\xFF \xF1\xE5\xEC\xFC\xFF", "CP1251",
       "Съешь же «чаю» — моя семья"},
      {"\xF3\xDF\xC5\xDB\xD8 \xD6\xC5 \xC5\xDD\xA3", "KOI8-R", "Съешь же ещё"},
      {"\xC1\xEA\xD5\xE8\xEC \xD6\xD5 \xD5\xE9\xF1", "ISO 8859-5", "Съешь же ещё"},
      {"\x8C\xEE\xDF \xF1\xE5\xEC\xFC\xDF \xE5\xF1\xF2 \xDF\xE1\xEB\xEE\xEA\xE8 \xE8 \xEF\xFC\xDE\xF2 \xF7\xE0\xE9",
       "Mac", "Моя семья ест яблоки и пьёт чай"},
  };
  for (const auto& letter : letters) {
    put("letter.txt", letter.bytes + "\n");
    platform::use_headless(key_script().escape());
    EXPECT_EQ(run_viewer("LETTER.TXT"), 0);
    EXPECT_EQ(shown_row_text(1), letter.shown) << letter.name;
    EXPECT_NE(status_text().find("  " + letter.name + "  "), std::string::npos) << status_text();
  }
}

TEST_F(viewer_dir, f8_and_e_go_round_the_encodings) {
  put("koi.txt", "\xF3\xDF\xC5\xDB\xD8\n");
  // Indexed by the number of presses. There are six encodings, so the seventh entry is the first
  // one again.
  const char* const names[] = {"KOI8-R", "ISO 8859-5", "Mac", "UTF-8", "CP866", "CP1251", "KOI8-R"};
  key_script keys;
  for (int presses = 0; presses < 7; ++presses) {
    // Esc goes on a copy, because the script's calls add to the script itself; on keys it would
    // stay in the middle and end the next pass too early.
    platform::use_headless(key_script(keys).escape());
    EXPECT_EQ(run_viewer("KOI.TXT"), 0);
    EXPECT_NE(status_text().find(names[presses]), std::string::npos) << presses << status_text();
    // True for 0 and 6 presses, when KOI8-R is in force and the bytes read as the word.
    if (presses % 6 == 0) {
      EXPECT_EQ(shown_row_text(1), "Съешь");
    }
    // Added after the checks, for the next pass: F8 and e by turns, so pass 3 plays F8, e, F8.
    // Both keys have to step the same ring in the same direction.
    presses % 2 == 0 ? keys.extended(scan::f8) : keys.key('e');
  }
}

// Long lines wrapped or cut, the hex view, and going to a line, a percent
// and the ends, each from a fresh start.
TEST_F(viewer_dir, layout_hex_and_go_to_keys) {
  std::string text;
  std::vector<std::int64_t> line_starts;
  for (int i = 1; i <= 100; ++i) {
    line_starts.push_back(static_cast<std::int64_t>(text.size()));
    text += i == 50 ? "L" + std::string(150, 'x') + "END\n" : "line " + std::to_string(i) + "\n";
  }
  put("long.txt", text);
  const auto line_at_percent = [&](int percent) {
    const std::int64_t position = static_cast<std::int64_t>(text.size()) * percent / 100;
    const auto line = std::upper_bound(line_starts.begin(), line_starts.end(), position) - line_starts.begin();
    return "line " + std::to_string(line);
  };
  const struct {
    const char* what;
    key_script keys;
    std::string first_row;
    std::string in_status;
  } cases[] = {
      {"wrapped at first", key_script(), "line 1", "перенос  1-24 / 101"},
      {"a long line wraps", key_script().text("50g"), "L" + std::string(79, 'x'), "50-73"},
      {"or is cut", key_script().text("50g").key('w'), "L" + std::string(79, 'x'), "обрезка  50-73 / 100"},
      {"F2 as w", key_script().extended(scan::f2).text("50g"), "L" + std::string(79, 'x'), "обрезка"},
      {"cut rows scroll sideways",
       key_script()
           .key('w')
           .text("50g")
           .extended(scan::right)
           .extended(scan::right)
           .extended(scan::right)
           .extended(scan::right),
       std::string(71, 'x') + "END", "обрезка >81"},
      {"and back", key_script().key('w').text("50g").extended(scan::right).extended(scan::left),
       "L" + std::string(79, 'x'), "обрезка  50"},
      {"to a percent", key_script().text("30%"), line_at_percent(30), ""},
      {"p as %", key_script().text("30p"), line_at_percent(30), ""},
      {"G to the end", key_script().key('G'), "line 77", "78-101"},
      {"g back to the start", key_script().key('G').key('g'), "line 1", "1-24"},
      {"a number then G", key_script().text("7G"), "line 7", ""},
      {"a line past the end shows the last page", key_script().text("999g"), "line 77", ""},
      {"hex", key_script().key('h'), "0000000000 6C 69 6E 65 20 31 0A 6C  69 6E 65 20 32 0A 6C 69  line 1.line 2.li",
       "шестн.  0 / "},
      {"F4 as h, from the row on top", key_script().key('j').text("2g").extended(scan::f4),
       "0000000000 6C 69 6E 65 20 31 0A 6C  69 6E 65 20 32 0A 6C 69  line 1.line 2.li", ""},
      {"hex End", key_script().key('h').key('G'), "", ""},
      {"and back to text at the same place", key_script().text("20g").key('h').key('h'), "line 18", ""},
  };
  for (const auto& c : cases) {
    platform::use_headless(key_script(c.keys).escape());
    EXPECT_EQ(run_viewer("LONG.TXT"), 0);
    if (!c.first_row.empty()) {
      EXPECT_EQ(shown_row_text(1), c.first_row) << c.what;
    }
    EXPECT_NE(status_text().find(c.in_status), std::string::npos) << c.what << ": " << status_text();
  }
}

TEST_F(viewer_dir, search_keys_find_highlight_and_say_what_is_not_found) {
  put("t.txt", "первая строка\nвторая Строка\nтретья\n");
  // Lists the columns, counted from 1, whose attribute is 0x70. The first word and its blank fill
  // columns 1 to 7, so a match on the second word gives "8 9 10 11 12 13 ".
  const auto lit_columns = [](int row) {
    std::string lit;
    const std::vector<std::uint8_t> attributes = platform::row_attributes(row);
    for (std::size_t i = 0; i < attributes.size(); ++i)
      if (attributes[i] == 0x70) lit += std::to_string(i + 1) + " ";
    return lit;
  };
  // The words are typed in CP866 while the file is read as UTF-8, and capitals differ between the
  // two, so a match needs both conversion and folding of case. A forward search may match on the
  // top row itself; n then has to move on to row 2, and a backward search from the top has nothing
  // before it.
  const struct {
    const char* what;
    key_script keys;
    std::string first_row;
    int lit_row;
    std::string lit;
    std::string in_status;
  } cases[] = {
      {"forward", key_script().key('/').text("СТРОКА"_cp866).enter(), "первая строка", 1, "8 9 10 11 12 13 ", ""},
      {"F7 as /", key_script().extended(scan::f7).text("строка"_cp866).enter(), "первая строка", 1, "8 9 10 11 12 13 ",
       ""},
      {"n again", key_script().key('/').text("строка"_cp866).enter().key('n'), "первая строка", 2, "8 9 10 11 12 13 ",
       ""},
      {"N back", key_script().key('/').text("строка"_cp866).enter().key('n').key('N'), "первая строка", 1,
       "8 9 10 11 12 13 ", ""},
      {"? back from the top finds nothing", key_script().key('?').text("строка"_cp866).enter(), "первая строка", 1, "",
       "Не найдено"},
      {"not found", key_script().key('/').text("нет"_cp866).enter(), "первая строка", 1, "", "Не найдено"},
      {"Esc asks nothing", key_script().key('/').text("стр"_cp866).escape(), "первая строка", 1, "", "UTF-8"},
  };
  for (const auto& c : cases) {
    // In the last case the script's own Esc only closes the prompt, and the one added here ends
    // the viewer.
    platform::use_headless(key_script(c.keys).escape());
    EXPECT_EQ(run_viewer("T.TXT"), 0);
    EXPECT_EQ(shown_row_text(1), c.first_row) << c.what;
    EXPECT_EQ(lit_columns(c.lit_row), c.lit) << c.what;
    EXPECT_NE(status_text().find(c.in_status), std::string::npos) << c.what << ": " << status_text();
  }
}

// n goes on from the place found while it is on the page, and from the
// page once the keys have moved away from it.
TEST_F(viewer_dir, search_again_goes_on_from_the_page_in_sight) {
  std::string text;
  for (int i = 1; i <= 100; ++i)
    text += "line " + std::to_string(i) + (i == 5 || i == 60 || i == 90 ? " word\n" : "\n");
  put("t.txt", text);
  platform::use_headless(key_script().key('/').text("word").enter().key('n').escape());
  EXPECT_EQ(run_viewer("T.TXT"), 0);
  EXPECT_EQ(shown_row_text(1), "line 60 word");
  platform::use_headless(key_script().key('/').text("word").enter().key('G').key('n').escape());
  EXPECT_EQ(run_viewer("T.TXT"), 0);
  EXPECT_EQ(shown_row_text(1), "line 77");
  EXPECT_EQ(shown_row_text(14), "line 90 word");
  EXPECT_EQ(platform::row_attributes(14)[8], 0x70);
}

// Esc stops a search at once, even in a gigabyte of nothing.
TEST_F(viewer_dir, esc_stops_a_search_in_a_large_file) {
  put("big.txt");
  // Grows the file without writing a gigabyte; the added bytes read as zeros, which the search for
  // x has to go through.
  std::filesystem::resize_file(host("big.txt"), std::uintmax_t{1} << 30);
  // Esc must stop only the search and leave the viewer running to take q. Had it ended the viewer,
  // q would be left over and keys_left would not be 0.
  auto& machine = platform::use_headless(key_script().key('/').text("x").enter().escape().key('q'));
  EXPECT_EQ(run_viewer("BIG.TXT"), 0);
  EXPECT_NE(status_text().find("Поиск прерван"), std::string::npos) << status_text();
  EXPECT_EQ(machine.keys_left(), 0u);
}

TEST_F(viewer_dir, f1_shows_the_keys_until_a_key) {
  put("t.txt", "text\n");
  // With no key after F1 the script runs out while the list of keys is up, and the exception
  // leaves that screen in place to be read.
  platform::use_headless(key_script().extended(scan::f1));
  EXPECT_THROW(run_viewer("T.TXT"), platform::script_exhausted);
  EXPECT_NE(platform::row_text(1).find("клавиши"), std::string::npos);
  // The x only closes the list; Esc is still needed to end the viewer.
  platform::use_headless(key_script().extended(scan::f1).key('x').escape());
  EXPECT_EQ(run_viewer("T.TXT"), 0);
  EXPECT_EQ(shown_row_text(1), "text");
}

TEST_F(viewer_dir, ends_with_esc_qf10_and_f3) {
  put("short.txt", "text\n");
  // One key to a script, so each has to end the viewer by itself: an ignored key would lead to
  // script_exhausted.
  for (const auto& keys : {key_script().escape(), key_script().key('q'), key_script().key('Q'),
                           key_script().extended(scan::f10), key_script().extended(scan::f3)}) {
    auto& machine = platform::use_headless(keys);
    EXPECT_EQ(run_viewer("SHORT.TXT"), 0);
    EXPECT_EQ(machine.keys_left(), 0u);
  }
}

TEST_F(viewer_dir, missing_file_is_said_and_waits_for_a_key) {
  // The x ends no normal run, but here it is enough to leave the message. That it was used up
  // shows that the viewer waited before returning 1.
  auto& machine = platform::use_headless(key_script().key('x'));
  EXPECT_EQ(run_viewer("NONE.TXT"), 1);
  EXPECT_NE(platform::row_text(1).find("Не могу прочитать файл NONE.TXT"), std::string::npos);
  EXPECT_EQ(machine.keys_left(), 0u);
}

}  // namespace
}  // namespace viewer
