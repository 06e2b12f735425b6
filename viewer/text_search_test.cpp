/*
 * Checks searching through real files: the pattern is spelled in the file's encoding, found
 * forward and back, and given up when the caller says so. Expected results are byte positions, not
 * character counts.
 */
#include "viewer/text_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/cp866.h"
#include "viewer/text_rows.h"
#include "viewer/viewer_test_support.h"

namespace viewer {
namespace {

std::u32string unicode(std::string_view utf8) {
  std::u32string text;
  // next_code_point moves `at` on, so the loop has no step of its own.
  for (std::size_t at = 0; at < utf8.size();) text += cp866::next_code_point(utf8, at);
  return text;
}

// The pattern takes its encoding from the rows' layout, so set_layout must come before this call.
std::optional<std::int64_t> found_at(text_rows& rows, std::string_view wanted, std::int64_t from, bool forward) {
  const search_pattern pattern(unicode(wanted), rows.layout().encoding);
  const auto found = find_text(rows, pattern, from, forward, [](std::int64_t) { return true; });
  if (!found) return std::nullopt;
  EXPECT_EQ(found->length, static_cast<std::int64_t>(pattern.length()));
  return found->start;
}

TEST_F(viewer_dir, search_finds_letters_of_either_case_in_the_files_encoding) {
  // In the UTF-8 text the first word takes 8 bytes, the space one, the second word 12, the full
  // stop and space two, which puts the capitals at 23. Searching back from 23 leaves that place
  // out and gives 0; back from 100 is brought down to the file's size and gives 23. In the
  // mixed-letter case each byte could belong to one form of the letter, but no pair spells either.
  const struct {
    const char* what;
    std::string text;
    text_encoding encoding;
    std::string wanted;  // UTF-8
    std::int64_t from;
    bool forward;
    std::optional<std::int64_t> found;
  } cases[] = {
      {"forward in UTF-8", "Ёлка стояла. ЁЛКА.", text_encoding::utf8, "ёлка", 1, true, 23},
      {"from the place itself", "Ёлка стояла. ЁЛКА.", text_encoding::utf8, "ёлка", 0, true, 0},
      {"back in UTF-8", "Ёлка стояла. ЁЛКА.", text_encoding::utf8, "Ёлка", 23, false, 0},
      {"back from the end", "Ёлка стояла. ЁЛКА.", text_encoding::utf8, "ЁлКа", 100, false, 23},
      {"р and Р differ in their first UTF-8 byte", "\xD0\xA0\xD1\x80", text_encoding::utf8, "рр", 0, true, 0},
      {"no other letter passes for one", "\xD0\x80\xD1\xA0", text_encoding::utf8, "рр", 0, true, std::nullopt},
      {"back in CP1251", "\xD1\xF2\xEE\xFF\xEB\xE0 \xF1\xF2\xEE\xFF\xEB\xE0", text_encoding::cp1251, "СТОЯЛА", 100,
       false, 7},
      {"Latin letters", "Hello HELLO", text_encoding::koi8r, "hello", 1, true, 6},
      {"not found", "Hello", text_encoding::cp866, "xyz", 0, true, std::nullopt},
      {"a character the encoding lacks", "a\"b", text_encoding::cp866, "«", 0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("t.txt", c.text);
    text_rows rows;
    ASSERT_EQ(rows.open("T.TXT"), 0);
    rows.set_layout({c.encoding, true});
    EXPECT_EQ(found_at(rows, c.wanted, c.from, c.forward), c.found);
  }
}

// The blocks of the page reader and of the search: a string across either
// edge is found both ways.
TEST_F(viewer_dir, search_finds_a_string_across_a_blocks_edge) {
  for (const std::int64_t edge : {std::int64_t{65536}, std::int64_t{1} << 20}) {
    // The letters are two bytes each, so an odd distance puts the edge inside one: 1 splits the
    // first letter, 3 the second and 5 the third.
    for (const std::int64_t before : {1, 3, 5}) {
      std::string text(static_cast<std::size_t>(edge - before), 'a');
      text += "Ёжик в тумане";
      // The filler carries the file more than 65536 bytes past the string, so the search back
      // starts well beyond it.
      text += std::string(70000, 'b');
      put("t.txt", text);
      text_rows rows;
      ASSERT_EQ(rows.open("T.TXT"), 0);
      rows.set_layout({text_encoding::utf8, true});
      EXPECT_EQ(found_at(rows, "ЁЖИК", 0, true), edge - before) << edge << " " << before;
      EXPECT_EQ(found_at(rows, "ёжик", rows.size(), false), edge - before) << edge << " " << before;
    }
  }
}

TEST_F(viewer_dir, a_search_told_to_stop_finds_nothing_more) {
  put("t.txt", std::string(3 << 20, 'a') + "x");
  text_rows rows;
  ASSERT_EQ(rows.open("T.TXT"), 0);
  int asked = 0;
  // Refuses at the first question, which comes after the first of the three blocks of a's. The "x"
  // at the very end is then never reached, and `asked` stays at 1.
  const auto stop_at_once = [&](std::int64_t) { return ++asked < 1; };
  EXPECT_EQ(find_text(rows, search_pattern(U"x", text_encoding::cp866), 0, true, stop_at_once), std::nullopt);
  EXPECT_EQ(asked, 1);
}

TEST(case_forms, russian_and_latin_letters_have_their_other_case) {
  // The letter itself comes first and its other case second.
  EXPECT_EQ(case_forms(U'ж'), U"жЖ");
  EXPECT_EQ(case_forms(U'Ё'), U"Ёё");
  EXPECT_EQ(case_forms(U'q'), U"qQ");
  EXPECT_EQ(case_forms(U'5'), U"5");
}

}  // namespace
}  // namespace viewer
