#include "encsniff/internal/guess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "encsniff/encsniff_test_support.h"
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

// The first versions' guess, from the letter weights as first given (in
// alphabetical order, ё left out), worked out afresh from the letter rows.
int first_versions_guess(std::string_view text) {
  constexpr std::array<int, 32> alphabetical = {1606, 331, 823,  356,  598, 1714, 200,  355,  1312, 206, 636,
                                                1050, 658, 1295, 2259, 544, 887,  1049, 1217, 572,  22,  168,
                                                65,   285, 168,  78,   4,   400,  398,  67,   125,  447};
  std::array<double, guess_candidate_count> sums{};
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate)
    for (const char c : text) {
      const auto byte = static_cast<std::uint8_t>(c);
      const auto& row = registry[candidate].letters;
      for (int position = 0; position < row_length; ++position) {
        const int letter = position % capitals;
        if (row[position] != byte || letter == yo_position) continue;
        sums[candidate] += alphabetical[letter < yo_position ? letter : letter - 1];
      }
      if ((candidate == cp1251_index && byte == 0xB3) || (candidate == mac_index && byte == 0xB6))
        sums[candidate] += 356;
    }
  int winner = 0;
  for (int candidate = 1; candidate < guess_candidate_count; ++candidate)
    if (sums[candidate] > sums[winner]) winner = candidate;
  return winner;
}

// -g gives the first versions' answer on every text the tests and fuzz
// targets keep.
TEST(guess, the_first_versions_guess_on_the_stored_texts) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(__FILE__).parent_path().parent_path();
  int texts = 0;
  for (const fs::path& folder : {root / "encsniff" / "testdata", root / "fuzz" / "corpus"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().string().find("encsniff") == std::string::npos) continue;
      const std::string text = read_bytes(entry.path());
      const guesser g = scored(text);
      const int expected = g.looks_like_utf8_cyrillic() ? utf8_index : first_versions_guess(text);
      EXPECT_EQ(g.guessed_encoding(true), expected) << entry.path();
      ++texts;
    }
  }
  EXPECT_GT(texts, 0);
}

TEST(guess, where_the_letter_weights_cannot_decide) {
  struct example {
    const char* what;
    std::string text;
    int guess, first_versions;
  };
  // "съешь же ещё этих мягких булок, да выпей чаю" in Mac: small letters
  // only, so cp1251's weights are the same; я is DF after small letters.
  const std::string mac_small =
      "\xF1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xDE \xFD\xF2\xE8\xF5 \xEC\xDF\xE3\xEA\xE8\xF5 "
      "\xE1\xF3\xEB\xEE\xEA, \xE4\xE0 \xE2\xFB\xEF\xE5\xE9 \xF7\xE0\xFE \xE8 \xE7\xE0\xEF\xE8\xF1\xFC "
      "\xF1\xE2\xEE\xFE \xEF\xEE\xE7\xE8\xF6\xE8\xDF";
  std::string cp1251_small = mac_small;
  for (char& c : cp1251_small)
    if (c == '\xDF') c = '\xFF';
  const std::string russian_utf8 =
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBA\xD0\xB0\xD0\xBA \xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB0? "
      "\xD0\x92\xD1\x81\xD1\x91 \xD1\x85\xD0\xBE\xD1\x80\xD0\xBE\xD1\x88\xD0\xBE, \xD1\x81\xD0\xBF\xD0\xB0\xD1\x81"
      "\xD0\xB8\xD0\xB1\xD0\xBE. ";
  const std::string one_bad_byte = russian_utf8 + russian_utf8 + "\xFF" + russian_utf8;
  const example examples[] = {
      {"Mac with small letters only", mac_small, mac_index, cp1251_index},
      {"the same in cp1251", cp1251_small, cp1251_index, cp1251_index},
      {"a UTF-8 line of typographic signs only",
       "\xC2\xAB"
       "Hello"
       "\xC2\xBB \xE2\x80\x94 \xE2\x84\x96 5\xE2\x80\xA6",
       utf8_index, cp866_index},
      {"Russian UTF-8 of 200 bytes with one bad byte", one_bad_byte, utf8_index, iso8859_5_index},
      // Capitals before signs that happen to make UTF-8: Hebrew and Arabic
      // to a UTF-8 reading, so the letter weights decide.
      {"an 8-bit text that happens to be valid UTF-8", "\xD6\xBB\xD8\xB0 \xDE\xAB", iso8859_5_index, iso8859_5_index},
  };
  for (const example& e : examples) {
    const guesser g = scored(e.text);
    EXPECT_EQ(g.guessed_encoding(false), e.guess) << e.what;
    EXPECT_EQ(g.guessed_encoding(true), e.first_versions) << e.what;
  }
}

}  // namespace
}  // namespace encsniff
