// Characters beyond the code page in screen memory: the bytes stay what a
// CP866 program reads back, the characters what a UTF-8 terminal shows,
// and anything written the old way clears them.
#include "platform/screen/video.h"

#include <gtest/gtest.h>
#include <wchar.h>

#include <clocale>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/char_width.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "tests/support/screen_cells.h"

namespace {

using test_support::cell_bytes;

class video_text : public ::testing::Test {
 protected:
  void SetUp() override { platform::use_headless(); }
};

TEST_F(video_text, text_is_put_as_bytes_with_the_characters_the_code_page_lacks_beside) {
  const struct {
    std::u32string text;
    int width;
    int taken;
    std::string bytes;  // CP866
    std::string shown;  // UTF-8
  } rows[] = {
      {U"Ёлка", 10, 4, "\xF0\xAB\xAA\xA0", "Ёлка"},
      {U"«Ёж» — €5", 10, 9, "\"\xF0\xA6\" - E5", "«Ёж» — €5"},
      {U"語a", 10, 3, "? a", "語a"},
      // A wide character that would not fit whole is left out.
      {U"ab語", 3, 2, "ab", "ab"},
      // Marks join the letter before them; a third is dropped.
      {U"и\u0301x", 10, 2, "\xA8x", "и\u0301x"},
      {U"e\u0301\u0302\u0303", 10, 1, "e", "e\u0301\u0302"},
      {U"\u0301a", 10, 2, " a", " \u0301a"},
      // Control characters are the PC's glyphs; others that cannot be shown
      // a replacement.
      {U"\x1B\x85\U0010FFFF", 10, 3, "\x1B??", "←��"},
  };
  for (const auto& r : rows) {
    platform::use_headless();
    EXPECT_EQ(video::put_text(3, 2, r.text, 0x1E, r.width), r.taken);
    EXPECT_EQ(cell_bytes(3, 2, r.taken), r.bytes);
    EXPECT_EQ(platform::shown_text(3, 2, r.taken), r.shown);
    EXPECT_EQ(video::attr_at(3, 2), 0x1E);
    EXPECT_EQ(video::char_at(3 + r.taken, 2), ' ') << "the cells after are left";
  }
}

TEST_F(video_text, text_stops_at_the_rows_end) {
  EXPECT_EQ(video::put_text(79, 1, U"абв", 0x07, 80), 2);
  EXPECT_EQ(video::put_text(80, 1, U"語", 0x07, 80), 0);
  EXPECT_EQ(video::char_at(1, 2), ' ');
}

TEST_F(video_text, writing_the_old_way_clears_the_character_and_copies_carry_it) {
  video::put_text(1, 1, U"«»", 0x07, 80);
  video::memory().copy(video::cell_offset(1, 1, 1), video::cell_offset(0, 1, 1), 4);
  EXPECT_EQ(video::memory().character(video::cell_offset(1, 1, 1)).base, U'«');
  console::go_to_xy(1, 1);
  console::write("x");
  EXPECT_EQ(platform::shown_text(1, 1, 2), "x»");
  video::memory().fill_cells(video::cell_offset(0, 1, 1), 2, 'y', 0x07);
  EXPECT_EQ(platform::shown_text(1, 1, 2), "yy");
}

TEST(char_width, counts_columns_as_a_utf8_terminal_does) {
  const struct {
    char32_t c;
    int width;
  } rows[] = {{U'a', 1},   {U'ж', 1},   {U'«', 1},  {U'€', 1},  {U'語', 2},  {U'\U0001F600', 2},
              {0x0301, 0}, {0x0483, 0}, {0x07, -1}, {0x9B, -1}, {0xD800, -1}};
  for (const auto& r : rows) EXPECT_EQ(video::char_width(r.c), r.width) << static_cast<unsigned>(r.c);
}

// The table is the C library's, read once; a library that counts otherwise
// would draw rows of another width than the viewer lays out.
TEST(char_width, agrees_with_the_c_librarys_utf8_locale) {
  const std::string own = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  int differing = 0;
  for (char32_t c = 0x20; c <= 0x10FFFF && differing < 10; ++c) {
    const int expected = c >= 0xD800 && c < 0xE000 ? -1 : wcwidth(static_cast<wchar_t>(c));
    if (video::char_width(c) != expected) {
      ++differing;
      ADD_FAILURE() << std::hex << static_cast<unsigned>(c) << ": " << video::char_width(c) << " for " << expected;
    }
  }
  std::setlocale(LC_CTYPE, own.c_str());
}

}  // namespace
