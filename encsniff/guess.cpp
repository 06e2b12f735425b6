#include "encsniff/internal/guess.h"

#include <algorithm>

namespace encsniff {

void guesser::score_block(const std::uint8_t* bytes, std::size_t count) {
  utf8_.feed(bytes, count);
  // Four histograms side by side keep runs of one byte value (blanks, a
  // repeated letter) from waiting on their own previous increment. Their
  // 32-bit counters cannot overflow within one slice.
  constexpr std::size_t slice = std::size_t{1} << 30;
  for (std::size_t start = 0; start < count; start += slice) {
    const std::size_t end = std::min(count, start + slice);
    std::array<std::uint32_t, 256> h0{}, h1{}, h2{}, h3{};
    std::size_t i = start;
    for (; i + 4 <= end; i += 4) {
      ++h0[bytes[i]];
      ++h1[bytes[i + 1]];
      ++h2[bytes[i + 2]];
      ++h3[bytes[i + 3]];
    }
    for (; i < end; ++i) ++h0[bytes[i]];
    for (std::size_t byte = 0x80; byte < 256; ++byte)
      counts_[byte] += std::uint64_t{h0[byte]} + h1[byte] + h2[byte] + h3[byte];
  }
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

// In valid UTF-8 each byte D0 to D3 leads a sequence of exactly two bytes,
// so the byte counts of the scoring tell how much of the text is Cyrillic.
bool guesser::looks_like_utf8_cyrillic(bool whole_text) const {
  if (!(whole_text ? utf8_.valid() : utf8_.valid_so_far())) return false;
  std::uint64_t high_bytes = 0, cyrillic_bytes = 0;
  for (int byte = 0x80; byte < 256; ++byte) high_bytes += counts_[byte];
  for (int lead = 0xD0; lead <= 0xD3; ++lead) cyrillic_bytes += 2 * counts_[lead];
  return cyrillic_bytes > 0 && 3 * cyrillic_bytes >= 2 * high_bytes;
}

int guesser::pick_guess() const {
  const auto scores = guess_scores();
  int winner = 0;
  for (int candidate = 1; candidate < guess_candidate_count; ++candidate)
    if (scores[candidate] > scores[winner]) winner = candidate;
  return winner;
}

}  // namespace encsniff
