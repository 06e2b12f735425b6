// Guessing which of the first five encodings a text is in, from the summed
// frequencies of the Russian letters each candidate would see in it. Single
// bytes only: no pairs, no word lists, no thresholds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "encsniff/guess_utf8.h"
#include "encsniff/registry.h"

namespace encsniff {

// A column entry is the KOI8-R code of the letter modulo 32 (case ignored),
// or `no_letter`.
inline constexpr std::int8_t no_letter = -1;
using guess_column = std::array<std::int8_t, 128>;  // bytes 80 to FF

// In KOI8-R letter order: ю а б ц д е ф г х и й к л м н о п я р с т у ж в ь ы з ш э щ ч ъ.
inline constexpr std::array<std::int16_t, 32> letter_weights = {
    125, 1606, 331, 65,  598, 1714, 22,   356,  168,  1312, 206, 636, 1050, 658, 1295, 2259,
    544, 447,  887, 1049, 1217, 572, 200, 823, 398, 400,  355, 168, 67,   78,  285,  4};

// Every letter of the candidate's own code page counts as itself except ё
// and Ё; B3 in cp1251 and B6 in mac count as г as well.
constexpr std::array<guess_column, guess_candidate_count> make_guess_columns() {
  std::array<guess_column, guess_candidate_count> columns{};
  for (auto& column : columns) column.fill(no_letter);
  const letter_row& koi8 = registry[koi8r_index].letters;
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate) {
    const letter_row& letters = registry[candidate].letters;
    for (int position = 0; position < row_length; ++position) {
      if (position % capitals == yo_position) continue;
      columns[candidate][letters[position] - 0x80] = static_cast<std::int8_t>(koi8[position] % 32);
    }
  }
  const auto ge = static_cast<std::int8_t>(koi8[rows::position_of(3)] % 32);
  columns[cp1251_index][0xB3 - 0x80] = ge;
  columns[mac_index][0xB6 - 0x80] = ge;
  return columns;
}

inline constexpr std::array<guess_column, guess_candidate_count> guess_columns = make_guess_columns();

// Scores are kept as byte counts and weighed when asked for: the sums are
// the same as adding each byte's weight as it comes, at a fraction of the cost.
// The same pass tells whether the text is Cyrillic UTF-8, which the guess
// then names in place of the five.
class guesser {
 public:
  void guess_reset() {
    counts_.fill(0);
    pair_counts_.clear();
    unfolded_pairs_ = 0;
    scored_ = 0;
    utf8_ = {};
    start_.clear();
  }
  void score_byte(std::uint8_t byte) { score_block(&byte, 1); }
  void score_block(const std::uint8_t* bytes, std::size_t count);

  // One sum per candidate, in registry order; only whole numbers are added.
  std::array<double, guess_candidate_count> guess_scores() const;
  // The lowest-numbered candidate whose score no other exceeds.
  int pick_guess() const;
  // Valid UTF-8, and at least two thirds of its bytes 80 to FF are the
  // two-byte sequences of U+0400 to U+04FF (D0 80 to D3 BF). Without
  // `whole_text`, the bytes fed are the start of a longer text, and may end
  // inside a sequence.
  bool looks_like_utf8_cyrillic(bool whole_text = true) const;

  // The encoding the text is in. `plain` asks for the first versions'
  // answer: Cyrillic UTF-8, else `pick_guess`. Otherwise any plausible
  // UTF-8 is UTF-8, also with a few bad bytes; Mac and cp1251, which share
  // their small letters, are told apart by the bytes only one of them
  // uses for a small letter; and a short text whose letter weights nearly
  // tie is read in each near candidate and weighed by the model of Russian
  // text.
  int guessed_encoding(bool plain, bool whole_text = true) const;
  const utf8_validity& utf8() const { return utf8_; }

 private:
  // The counts of every byte so far: those of `counts_` and both halves of
  // each pair in `pair_counts_`.
  std::array<std::uint64_t, 256> byte_counts() const;
  static std::array<double, guess_candidate_count> scores_of(const std::array<std::uint64_t, 256>& counts);
  static int winner_of(const std::array<double, guess_candidate_count>& scores);
  bool plausible_utf8(const std::array<std::uint64_t, 256>& counts, bool whole_text) const;
  int mac_or_cp1251(int winner, const std::array<double, guess_candidate_count>& scores) const;
  int nearest_by_model(int winner, const std::array<double, guess_candidate_count>& scores) const;
  void count_bytes(const std::uint8_t* bytes, std::size_t count);
  void count_pairs(const std::uint8_t* bytes, std::size_t count);
  void fold_pairs();

  std::array<std::uint64_t, 256> counts_{};
  // A long text is counted two bytes at a time, one increment per pair, in
  // a table of all 65536 pairs; it is made only once the text is long
  // enough to repay its making and its folding into byte counts.
  std::vector<std::uint32_t> pair_counts_;
  // Pairs counted since the table was last folded, which bounds each entry.
  std::uint64_t unfolded_pairs_ = 0;
  std::uint64_t scored_ = 0;
  utf8_validity utf8_;
  // The start of the text, where the tie-breaks look: all of a short text
  // for the model, and the pairs of bytes that tell Mac from cp1251.
  std::vector<std::uint8_t> start_;
};

// How long a text the guess reads with the model when its weights nearly tie.
inline constexpr std::size_t model_read_length = 256;
// How much of a text's start the tie of Mac and cp1251 is decided on:
// a kilobyte of Russian holds some twenty я, and reading more would cost
// every text the time a tie saves only a few.
inline constexpr std::size_t kept_length = 1024;

}  // namespace encsniff
