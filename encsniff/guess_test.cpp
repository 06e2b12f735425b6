#include "encsniff/internal/guess.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace encsniff {
namespace {

guesser scored(std::string_view text) {
  guesser g;
  g.score_block(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return g;
}

using scores = std::array<double, guess_candidate_count>;

TEST(guess, edge_cases_of_the_scoring) {
  struct example {
    const char* what;
    std::string text;
    scores expected;
    int guess;
  };
  const example examples[] = {
      {"pure ASCII counts for nothing", "Hello, world!\r\n", {0, 0, 0, 0, 0}, cp866_index},
      {"empty text", "", {0, 0, 0, 0, 0}, cp866_index},
      // ё and Ё never count as themselves, but in cp866 they are р and с of
      // cp1251 and mac, and П and Я of koi8-r.
      {"cp866 ё and Ё", "\xF1\xF0", {0, 887 + 1049, 544 + 447, 0, 887 + 1049}, cp1251_index},
      {"B3 is г in cp1251 and Г in iso8859-5", "\xB3", {0, 356, 0, 356, 0}, cp1251_index},
      {"a tie of cp1251 and koi8-r", "\x80\xC5", {1606, 1714, 1714, 168, 1606}, cp1251_index},
      {"B6 is г in mac and Ж in iso8859-5", "\xB6", {0, 0, 0, 200, 356}, mac_index},
  };
  for (const example& e : examples) {
    const guesser g = scored(e.text);
    EXPECT_EQ(g.guess_scores(), e.expected) << e.what;
    EXPECT_EQ(g.pick_guess(), e.guess) << e.what;
  }
}

TEST(guess, a_russian_text_is_guessed_in_each_candidate) {
  const std::string_view text =
      "Съешь же ещё этих мягких французских булок, да выпей чаю. "
      "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!"_cp866;
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate) {
    const recode_table table = make_table(cp866_index, candidate);
    std::string recoded(text);
    for (char& byte : recoded) byte = static_cast<char>(table[static_cast<std::uint8_t>(byte)]);
    EXPECT_EQ(scored(recoded).pick_guess(), candidate) << encoding_name(candidate);
  }
}

TEST(guess, bytes_one_by_one_and_in_blocks_give_the_same_sums) {
  std::string text;
  for (int i = 0; i < 1001; ++i) text += static_cast<char>((i * 37) % 256);
  guesser by_byte;
  for (const char byte : text) by_byte.score_byte(static_cast<std::uint8_t>(byte));
  guesser in_blocks;
  in_blocks.score_block(reinterpret_cast<const std::uint8_t*>(text.data()), 3);
  in_blocks.score_block(reinterpret_cast<const std::uint8_t*>(text.data()) + 3, text.size() - 3);
  EXPECT_EQ(by_byte.guess_scores(), in_blocks.guess_scores());
  in_blocks.guess_reset();
  EXPECT_EQ(in_blocks.guess_scores(), (scores{0, 0, 0, 0, 0}));
}

// Past the first megabyte a text is counted in pairs of bytes: blocks of
// odd lengths, a block crossing into the pair counting and a pair of one
// value repeated give the sums of a byte at a time, and so does the UTF-8
// test. The Cyrillic UTF-8 text keeps both answers of that test in play.
TEST(guess, pair_counting_of_a_long_text_gives_the_sums_of_bytes_one_by_one) {
  std::string text;
  while (text.size() < 3'000'000) text += "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xC3\xA9 ";
  text += std::string(100'001, '\xE0');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  guesser by_byte;
  for (const char byte : text) by_byte.score_byte(static_cast<std::uint8_t>(byte));
  guesser in_blocks;
  for (std::size_t start = 0, length = 65'537; start < text.size(); start += length, length = length * 3 / 2 + 1)
    in_blocks.score_block(bytes + start, std::min(length, text.size() - start));
  EXPECT_EQ(by_byte.guess_scores(), in_blocks.guess_scores());
  EXPECT_EQ(by_byte.pick_guess(), in_blocks.pick_guess());
  for (const bool whole : {false, true})
    EXPECT_EQ(by_byte.looks_like_utf8_cyrillic(whole), in_blocks.looks_like_utf8_cyrillic(whole));
  in_blocks.guess_reset();
  EXPECT_EQ(in_blocks.guess_scores(), (scores{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace encsniff
