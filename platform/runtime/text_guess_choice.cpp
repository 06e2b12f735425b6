// The guess where the letter weights alone cannot decide: UTF-8 taken as a
// user would take it, Mac told from cp1251, and near ties of a short text
// read by the model of Russian text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>

#include "platform/runtime/code_page_characters.h"
#include "platform/runtime/russian_model.h"
#include "platform/runtime/text_guess.h"

namespace text_guess {

namespace {

std::uint64_t sum_of(const std::array<std::uint64_t, 256>& counts, int first, int last) {
  return std::accumulate(counts.begin() + first, counts.begin() + last + 1, std::uint64_t{0});
}

// Two candidates whose weights differ by less than this share of the larger
// are a tie for the bytes that tell them apart.
constexpr double mac_tie = 0.05;
// A short text's candidates within this share of the best are read by the model.
constexpr double near_tie = 0.25;

// C0 to DF right after E0 to FE, as 1 or 0 in a byte.
inline std::uint8_t sign_after_small(std::uint8_t before, std::uint8_t byte) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(before - 0xE0) < 0x1F) &
         static_cast<std::uint8_t>((byte & 0xE0) == 0xC0);
}

// Each byte is judged with the one before it alone, in byte-wide sums over
// runs short enough not to overflow, so that the loop runs many bytes at once.
std::uint64_t signs_after_small(std::span<const std::uint8_t> bytes) {
  std::uint64_t found = 0;
  for (std::size_t start = 1; start < bytes.size(); start += 255) {
    const std::size_t end = std::min(bytes.size(), start + 255);
    std::uint8_t run = 0;
    for (std::size_t i = start; i < end; ++i)
      run = static_cast<std::uint8_t>(run + sign_after_small(bytes[i - 1], bytes[i]));
    found += run;
  }
  return found;
}

}  // namespace

// A text of 8-bit letters that happens to be valid UTF-8 reads, as UTF-8,
// mostly as characters of the scripts from Armenian to the Indic ones or
// of the private-use area (leads D5 to DF, E0, E1 and EE): what a capital
// of cp1251 or KOI8-R before a sign or a letter makes. Any other text in
// UTF-8 with characters of more than one byte is UTF-8, so long as under
// one sequence in a hundred is bad (a cut at the end aside).
bool guesser::plausible_utf8(const std::array<std::uint64_t, 256>& counts, bool whole_text) const {
  const std::uint64_t leads = sum_of(counts, 0xC2, 0xF4);
  if (leads == 0 || utf8_.given_up()) return false;
  // Every byte but a continuation starts a sequence (or is a bad one).
  const std::uint64_t sequences = scored_ - sum_of(counts, 0x80, 0xBF);
  if (utf8_.faults() * 100 >= sequences) return false;
  // A whole text that ends inside a sequence is UTF-8 only with a whole
  // character of more than one byte besides.
  if (whole_text && utf8_.unfinished() && leads < 2) return false;
  const std::uint64_t unlikely = sum_of(counts, 0xD5, 0xE1) + counts[0xEE];
  return 2 * unlikely <= leads;
}

int guesser::mac_or_cp1251(int winner, const std::array<double, guess_candidate_count>& scores) const {
  if (winner != cp1251_index && winner != mac_index) return winner;
  const double larger = std::max(scores[cp1251_index], scores[mac_index]);
  if (std::abs(scores[cp1251_index] - scores[mac_index]) > mac_tie * larger) return winner;
  // я is FF in cp1251, where Mac has a currency sign. C0 to DF after a
  // small letter are Mac's я and the signs that close a word (» … ” ’ and
  // the dashes), and capitals in the middle of a word in cp1251.
  const std::uint64_t mac_signs = signs_after_small(start_);
  const auto cp1251_ya = static_cast<std::uint64_t>(std::count(start_.begin(), start_.end(), std::uint8_t{0xFF}));
  if (mac_signs > cp1251_ya) return mac_index;
  if (mac_signs < cp1251_ya) return cp1251_index;
  return winner;
}

int guesser::nearest_by_model(int winner, const std::array<double, guess_candidate_count>& scores) const {
  if (scored_ > model_read_length || scores[winner] <= 0) return winner;
  // Mac and cp1251 differ in their capitals alone, which the bytes that
  // tell them apart decide better than the model, which weighs a capital
  // against the sign the other reads in its place.
  const auto near = [&](int candidate) {
    const bool mac_and_cp1251 =
        (candidate == mac_index && winner == cp1251_index) || (candidate == cp1251_index && winner == mac_index);
    return candidate != winner && !mac_and_cp1251 && scores[candidate] >= (1 - near_tie) * scores[winner];
  };
  std::array<int, guess_candidate_count> candidates{winner};
  std::size_t count = 1;
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate)
    if (near(candidate)) candidates[count++] = candidate;
  if (count == 1) return winner;
  int best = winner;
  std::int64_t best_cost = INT64_MAX;
  for (std::size_t i = 0; i < count; ++i) {
    const character_table characters = code_page_characters(candidates[i]);
    text_cost cost;
    for (const std::uint8_t byte : start_) cost.add(characters[byte]);
    // Equal costs keep the order of preference.
    if (cost.total() < best_cost || (cost.total() == best_cost && candidates[i] < best)) {
      best = candidates[i];
      best_cost = cost.total();
    }
  }
  return best;
}

int guesser::guessed_encoding(bool plain, bool whole_text) const {
  if (plain) return looks_like_utf8_cyrillic(whole_text) ? utf8_guess : pick_guess();
  const auto counts = byte_counts();
  if (plausible_utf8(counts, whole_text)) return utf8_guess;
  const auto scores = scores_of(counts);
  return mac_or_cp1251(nearest_by_model(winner_of(scores), scores), scores);
}

}  // namespace text_guess
