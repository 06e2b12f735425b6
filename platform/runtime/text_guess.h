// Guessing which encoding a Russian text is in: UTF-8 or one of the five
// code pages of `code_page_letters`, from the summed frequencies of the
// Russian letters each candidate would see in it, with tie-breaks of its
// own where those sums cannot decide.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/cyrillic_letters.h"
#include "platform/runtime/utf8_validity.h"

namespace text_guess {

// What the guess names for UTF-8, after the code pages' places.
inline constexpr int utf8_guess = guess_candidate_count;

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

}  // namespace text_guess
