/*
 * Draws boxes on a headless screen and reads the cells back. SetUp gives a fresh screen and one
 * scripted key; the table's cases then call a show function and compare frame corners, texts,
 * colours, window and the keys left over. The tests after the table cover a name too long for its
 * box, control bytes in a name, and the help pages, where the number of scripted keys decides
 * which page stays to be read.
 */
#include "recoder/screens/message_boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/screens/fresh_start.h"
#include "recoder/screens/help_pages.h"

namespace recoder {
namespace {

using platform::cells_text;

// Skips UTF-8 continuation bytes, whose top two bits are 10, so "╔" with its three bytes counts as
// one screen cell.
int glyph_count(const std::string& utf8) {
  int n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

struct text_at {
  int column, row;  // inside the box
  std::string utf8;
};

// The field what becomes the test's name, so it has to be unique and made of letters, digits and
// underscores. Cell 1, 1 of the box is at x, y; the frame runs from column x + 1 to x + w - 1 and
// from row y to y + h.
struct box_case {
  const char* what;
  std::function<void()> show;
  int x, y, w, h;
  std::uint8_t background;
  std::vector<text_at> texts;
  bool waits;
};

// Both have a directory while the expected texts hold the bare names, so a box showing the whole
// path would fail.
const std::string path = "C:\\MAIL\\LETTER.TXT", other = "C:\\MAIL\\LETTER.SAV";
constexpr std::uint8_t red = 4, grey = 7;

failure trouble(failure_box box, std::int64_t number = 0) { return {box, path, other, number}; }

class message_box_test : public ::testing::TestWithParam<box_case> {
 protected:
  // A box that waits takes the one key and a box that does not leaves it, which is how the waits
  // field is checked.
  void SetUp() override {
    machine_ = &platform::use_headless(platform::key_script{}.key('x'));
    file_manager::reset_screen();
    reset_recoder();
  }
  platform::headless_backend* machine_ = nullptr;
};

TEST_P(message_box_test, texts_stand_at_their_places_in_white_on_the_box_colour) {
  const box_case& c = GetParam();
  c.show();
  EXPECT_EQ(cells_text(c.x + 1, c.y, 1), "╔");
  EXPECT_EQ(cells_text(c.x + c.w - 1, c.y + c.h, 1), "╝");
  for (const text_at& t : c.texts) {
    // Places inside the box count from 1: x 25, y 8 with a text at 7, 3 is read at column 31, row
    // 10.
    const int column = c.x + t.column - 1, row = c.y + t.row - 1;
    EXPECT_EQ(cells_text(column, row, glyph_count(t.utf8)), t.utf8) << "(" << t.column << ", " << t.row << ")";
    // The background is the high half of the attribute and white, 15, the low half: red gives
    // 0x4F, grey 0x7F.
    EXPECT_EQ(video::attr_at(column, row), c.background << 4 | 15);
  }
  EXPECT_EQ(machine_->keys_left(), c.waits ? 0u : 1u);
  EXPECT_EQ(console::window_left(), 1) << "the window is the whole screen again";
  EXPECT_EQ(console::window_bottom(), 25);
}

// The texts mix Latin letters with look-alike Cyrillic ones and the comparison tells them apart,
// so copy them rather than retype them. 70000 does not fit 16 bits: a line number cut to that size
// would show as 4464 and fail.
INSTANTIATE_TEST_SUITE_P(
    catalogue, message_box_test,
    ::testing::Values(
        box_case{"not_found", [] { show_failure(trouble(failure_box::not_found)); }, 25, 8, 29, 6, red,
                 {{7, 3, "ФAЙЛ  " "LETTER.TXT"}, {6, 5, "HE HAЙДEH (ИЛИ ПУCT)"}}, true},
        box_case{"cannot_open", [] { show_failure(trouble(failure_box::cannot_open)); }, 25, 8, 29, 8, red,
                 {{6, 3, "НЕ МОГУ ОТКРЫТЬ ФАЙЛ"}, {6, 5, "С ИМЕНЕМ " "LETTER.TXT"}, {10, 7, "пpимите меpы"}}, true},
        box_case{"cannot_delete", [] { show_failure(trouble(failure_box::cannot_delete)); }, 25, 8, 29, 8, red,
                 {{6, 3, "НЕ МОГУ УДAЛИТЬ ФАЙЛ"}, {6, 5, "С ИМЕНЕМ " "LETTER.TXT"}, {10, 7, "пpимите меpы"}}, true},
        box_case{"cannot_rename", [] { show_failure(trouble(failure_box::cannot_rename)); }, 23, 8, 33, 8, red,
                 {{5, 3, "НЕ МОГУ ПЕРЕИМЕНОВАЕТЬ ФАЙЛ"}, {7, 5, "С ИМЕНЕМ " "LETTER.TXT"}, {10, 7, "B  " "LETTER.SAV"}}, true},
        box_case{"write_error", [] { show_failure(trouble(failure_box::write_error, 101)); }, 25, 8, 30, 6, red,
                 {{7, 3, " ОШИБКА ПРИ ЗАПИСИ "}, {7, 5, "    НА ДИСК N " "101 "}}, true},
        box_case{"low_space_refused", [] { show_failure(trouble(failure_box::low_space_refused)); }, 23, 8, 34, 6,
                 red, {{9, 3, "МАЛО МЕСТА НА ДИСКЕ"}, {5, 5, "Освободите хотя бы еще 100k"}}, true},
        box_case{"low_space_warning", [] { show_failure(trouble(failure_box::low_space_warning)); }, 23, 8, 34, 6,
                 red, {{9, 3, "МАЛО МЕСТА НА ДИСКЕ"}, {5, 5, "   (меньше 100 000 байт)"}}, true},
        box_case{"table_error", [] { show_failure(trouble(failure_box::table_error, 70000)); }, 25, 8, 30, 6, red,
                 {{7, 3, "В ФАЙЛЕ  " "LETTER.TXT"}, {4, 5, "   ОШИБКА В СТРОКЕ " "70000 "}}, true},
        box_case{"no_memory", [] { show_failure(trouble(failure_box::no_memory)); }, 26, 9, 29, 6, red,
                 {{8, 3, "HE MOГУ PAБOTATЬ"}, {10, 5, "MAЛO  ПAMЯTИ"}}, true},
        box_case{"nothing_to_do", [] { show_failure(trouble(failure_box::nothing_to_do)); }, 26, 8, 27, 6, grey,
                 {{5, 4, " Не вижу pаботы, шеф"}}, true},
        box_case{"reading", show_reading_box, 26, 8, 27, 6, grey, {{5, 3, "Ч и т a ю    ф a й л"}, {13, 5, "Ж д и"}}, false},
        box_case{"working", show_working_box, 26, 8, 27, 6, grey, {{5, 3, "   Ушeл  в  paбoтy"}, {13, 5, "Ж д и"}}, false},
        box_case{"done", show_done_box, 26, 8, 27, 6, grey, {{9, 4, "C Д E Л A H O"}}, false},
        box_case{"fixes", [] { show_fixes_box(12); }, 26, 8, 27, 6, grey, {{9, 3, "C Д E Л A H O"}, {7, 5, "Пpавок  " "12 "}},
                 true},
        box_case{"counts", [] { show_counts_box({.dos_hyphens = 1, .dos_joins = 2, .unix_hyphens = 3, .unix_joins = 40}); },
                 25, 8, 30, 6, grey,
                 {{8, 2, "Убpано      Склеено"}, {8, 3, "пеpеносов   стpок"}, {5, 5, "DOS   " "1"}, {21, 5, "2 "}, {5, 6, "UNIX  " "3"}, {21, 6, "40 "}},
                 true}),
    [](const auto& info) { return std::string(info.param.what); });

// A TEST_F has no parameter, so GetParam must not be called here. The label takes columns 31 to
// 36, which leaves 16 cells, 37 to 52, before the frame at 53. The blank row below shows that the
// rest of the name did not wrap.
TEST_F(message_box_test, a_name_longer_than_the_box_stops_before_its_frame) {
  show_failure({failure_box::not_found, "C:\\" + std::string(40, 'N') + ".TXT"});
  EXPECT_EQ(cells_text(25, 10, 30), " ║    " "ФAЙЛ  " + std::string(16, 'N') + "║ ");
  EXPECT_EQ(cells_text(25, 11, 30), " ║" + std::string(26, ' ') + "║ ");
}

// Bytes 13 and 10 must come out as the glyphs ♪ and ◙; obeyed as controls they would move the
// cursor and break the row.
TEST_F(message_box_test, a_name_from_a_file_shows_its_control_bytes_as_glyphs) {
  show_failure({failure_box::not_found, "C:\\A\r\nB.TXT"});
  EXPECT_EQ(cells_text(31, 10, 14), "ФAЙЛ  " "A♪◙B.TXT");
}

TEST_F(message_box_test, help_shows_two_pages_each_left_with_a_key) {
  // With the key from SetUp this makes two, one for each page.
  machine_->add_keys(platform::key_script{}.key('y'));
  show_help();
  EXPECT_EQ(machine_->keys_left(), 0u);
  EXPECT_EQ(cells_text(10, 5, 52), "Page 2    Создание собственной таблицы пеpекодиpовки");
  EXPECT_EQ(cells_text(12, 22, 22), "# Вот и вся таблица...");
  EXPECT_EQ(cells_text(8, 4, 1), "╔");
  EXPECT_EQ(video::attr_at(10, 5), 0x1E) << "yellow on blue";
  EXPECT_EQ(cells_text(12, 15, 20), std::string(20, ' ')) << "page 1's lines were cleared with the box";
}

TEST_F(message_box_test, help_page_one_is_shown_first) {
  // The new backend has no keys, so the first wait throws and leaves page 1 on the screen.
  platform::use_headless();
  EXPECT_THROW(show_help(), platform::script_exhausted);
  EXPECT_EQ(cells_text(10, 5, 45), "Page 1            П Е Р Е К О Д И Р О В Щ И К");
  EXPECT_EQ(cells_text(12, 22, 58), "Вьюеp WPVIEW.EXE ищется в C:\\, C:\\UTIL\\, C:\\NC\\ и текущем.");
}

}  // namespace
}  // namespace recoder
