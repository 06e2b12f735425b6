/*
 * Runs the whole job on small CP866 texts and compares the complete output, empty lines included.
 * Each case starts from a new job on a rewritten TEXT.TXT, so no paragraph or heading state passes
 * from one case to another.
 */
#include "reformatter/core/paragraph_spacer.h"

#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"
#include "reformatter/core/operations_test_support.h"

namespace reformatter {
namespace {

std::string spaces(std::size_t n) { return std::string(n, ' '); }

TEST(paragraph_spacer, opens_paragraphs_and_centres_headings) {
  scratch_directory dir;
  // The full stop makes the following line open a paragraph, and the small letters keep this line
  // from being a heading.
  const std::string end{"Конец."_cp866};
  // Twenty letters: centring puts 40 - 10 = 30 spaces in front. The 12 characters of `chapter` get
  // 34 in the same way, and the 4 of "1abc" get 38.
  const std::string capitals = "ABCDEFGHIJKLMNOPQRST";
  const std::string chapter{"ГЛАВА ПЕРВАЯ"_cp866};
  const std::string_view text = "текст"_cp866;
  const struct {
    const char* what;
    std::string source, spaced;
  } cases[] = {
      {"empty source", "", ""},
      {"a line of capitals is centred", capitals + "\r\n", dos_lines({"", spaces(30) + capitals, ""})},
      {"a short line starting with a digit", "1abc\r\n", dos_lines({"", spaces(38) + "1abc", ""})},
      {"after a sentence end: an empty line and the indent",
       end + "\r\n   " + std::string(text) + "\r\n", dos_lines({end, "", "  " + std::string(text)})},
      {"after an empty source line: two empty lines", "a\r\n\r\nb\r\n", dos_lines({"a", "", "", "  b"})},
      {"an indented digit line is no heading", end + "\r\n1abc\r\n", dos_lines({end, "", "  1abc"})},
      {"a dialogue line opens a paragraph", std::string("-Привет\r\n"_cp866),
       dos_lines({"", "  - Привет"_cp866})},
      {"capitals alone open no paragraph", chapter + "\r\n" + std::string(text) + "\r\n",
       dos_lines({"", spaces(34) + chapter, "", text})},
      {"spaces are tidied", "  a   b  \r\n", dos_lines({"a b"})},
      {"a long heading is not centred", std::string(80, 'X') + "\r\n", dos_lines({"", std::string(80, 'X'), ""})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run_operation<paragraph_spacer>(dir, c.source, &paragraph_spacer::run), c.spaced) << c.what;
}

// The dialogue space and the indent add three characters, so a line of 255 has to come out as 258
// with its last letter still there.
TEST(paragraph_spacer, loses_nothing_of_a255_character_dialogue_line) {
  scratch_directory dir;
  std::string speech = "-";
  // One dash and 127 pairs make 255 bytes, one byte a letter in CP866. The small letter in each
  // pair keeps the line from counting as all capitals.
  for (int i = 0; i < 127; ++i) speech += "Бы"_cp866;
  ASSERT_EQ(speech.size(), 255u);
  EXPECT_EQ(run_operation<paragraph_spacer>(dir, std::string("Так.\r\n"_cp866) + speech + "\r\n",
                                            &paragraph_spacer::run),
            dos_lines({"Так."_cp866, "", "  - " + speech.substr(1)}));
}

}  // namespace
}  // namespace reformatter
