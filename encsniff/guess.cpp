#include "encsniff/guess.h"

namespace encsniff {

void guesser::score_block(const std::uint8_t* bytes, std::size_t count) {
  // Four histograms side by side keep runs of one byte value (blanks, a
  // repeated letter) from waiting on their own previous increment.
  constexpr std::size_t lanes = 4;
  std::array<std::array<std::uint64_t, 256>, lanes> lane{};
  std::size_t i = 0;
  for (; i + lanes <= count; i += lanes)
    for (std::size_t l = 0; l < lanes; ++l) ++lane[l][bytes[i + l]];
  for (; i < count; ++i) ++lane[0][bytes[i]];
  for (std::size_t byte = 0x80; byte < 256; ++byte)
    for (const auto& histogram : lane) counts_[byte] += histogram[byte];
}

std::array<double, guess_candidate_count> guesser::guess_scores() const {
  std::array<double, guess_candidate_count> scores{};
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate)
    for (int byte = 0x80; byte < 256; ++byte) {
      const std::int8_t letter = guess_columns[candidate][byte - 0x80];
      if (letter != no_letter)
        scores[candidate] += static_cast<double>(counts_[byte]) * letter_weights[letter];
    }
  return scores;
}

int guesser::pick_guess() const {
  const auto scores = guess_scores();
  int winner = 0;
  for (int candidate = 1; candidate < guess_candidate_count; ++candidate)
    if (scores[candidate] > scores[winner]) winner = candidate;
  return winner;
}

}  // namespace encsniff
