#include "platform/runtime/text_guess.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/runtime/internal/guess_columns.h"

namespace text_guess {

namespace {

constexpr std::size_t pair_values = 65536;
// Past this much text the pair table pays for itself; a listing's prefix of
// each file stays below it.
constexpr std::uint64_t pairs_from = std::uint64_t{1} << 20;
// Slices of this many bytes leave the 32-bit counters room for a whole slice.
constexpr std::size_t slice = std::size_t{1} << 30;

}  // namespace

void guesser::score_block(const std::uint8_t* bytes, std::size_t count) {
  utf8_.feed(bytes, count);
  if (start_.size() < kept_length)
    start_.insert(start_.end(), bytes, bytes + std::min(count, kept_length - start_.size()));
  for (std::size_t start = 0; start < count; start += slice) {
    const std::size_t length = std::min(count - start, slice);
    scored_ += length;
    if (scored_ > pairs_from)
      count_pairs(bytes + start, length);
    else
      count_bytes(bytes + start, length);
  }
}

void guesser::count_bytes(const std::uint8_t* bytes, std::size_t count) {
  // Four histograms side by side keep runs of one byte value (blanks, a
  // repeated letter) from waiting on their own previous increment.
  std::array<std::uint32_t, 256> h0{}, h1{}, h2{}, h3{};
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    ++h0[bytes[i]];
    ++h1[bytes[i + 1]];
    ++h2[bytes[i + 2]];
    ++h3[bytes[i + 3]];
  }
  for (; i < count; ++i) ++h0[bytes[i]];
  for (std::size_t byte = 0x80; byte < 256; ++byte)
    counts_[byte] += std::uint64_t{h0[byte]} + h1[byte] + h2[byte] + h3[byte];
}

// Each eight bytes are loaded at once and counted as four pairs. Which half
// of a pair is which does not matter, since both are counted alike.
void guesser::count_pairs(const std::uint8_t* bytes, std::size_t count) {
  if (pair_counts_.empty()) pair_counts_.assign(pair_values, 0);
  if (unfolded_pairs_ + count / 2 > std::numeric_limits<std::uint32_t>::max()) fold_pairs();
  unfolded_pairs_ += count / 2;
  std::uint32_t* pairs = pair_counts_.data();
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    ++pairs[word & 0xFFFF];
    ++pairs[(word >> 16) & 0xFFFF];
    ++pairs[(word >> 32) & 0xFFFF];
    ++pairs[word >> 48];
  }
  for (; i < count; ++i) ++counts_[bytes[i]];
}

void guesser::fold_pairs() {
  const auto counts = byte_counts();
  counts_ = counts;
  std::fill(pair_counts_.begin(), pair_counts_.end(), 0);
  unfolded_pairs_ = 0;
}

std::array<std::uint64_t, 256> guesser::byte_counts() const {
  std::array<std::uint64_t, 256> counts = counts_;
  for (std::size_t pair = 0; pair < pair_counts_.size(); ++pair) {
    counts[pair & 0xFF] += pair_counts_[pair];
    counts[pair >> 8] += pair_counts_[pair];
  }
  return counts;
}

std::array<double, guess_candidate_count> guesser::guess_scores() const { return scores_of(byte_counts()); }

std::array<double, guess_candidate_count> guesser::scores_of(const std::array<std::uint64_t, 256>& counts) {
  std::array<double, guess_candidate_count> scores{};
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate)
    for (int byte = 0x80; byte < 256; ++byte) {
      const std::int8_t letter = guess_columns[candidate][byte - 0x80];
      if (letter != no_letter) scores[candidate] += static_cast<double>(counts[byte]) * letter_weights[letter];
    }
  return scores;
}

// In valid UTF-8 each byte D0 to D3 leads a sequence of exactly two bytes,
// so the byte counts of the scoring tell how much of the text is Cyrillic.
bool guesser::looks_like_utf8_cyrillic(bool whole_text) const {
  if (!(whole_text ? utf8_.valid() : utf8_.valid_so_far())) return false;
  const auto counts = byte_counts();
  std::uint64_t high_bytes = 0, cyrillic_bytes = 0;
  for (int byte = 0x80; byte < 256; ++byte) high_bytes += counts[byte];
  for (int lead = 0xD0; lead <= 0xD3; ++lead) cyrillic_bytes += 2 * counts[lead];
  return cyrillic_bytes > 0 && 3 * cyrillic_bytes >= 2 * high_bytes;
}

int guesser::pick_guess() const { return winner_of(guess_scores()); }

int guesser::winner_of(const std::array<double, guess_candidate_count>& scores) {
  int winner = 0;
  for (int candidate = 1; candidate < guess_candidate_count; ++candidate)
    if (scores[candidate] > scores[winner]) winner = candidate;
  return winner;
}

}  // namespace text_guess
