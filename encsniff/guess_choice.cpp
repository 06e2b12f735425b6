// The guess where the letter weights alone cannot decide: UTF-8 taken as a
// user would take it, Mac told from cp1251, and near ties of a short text
// read by the model of Russian text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "encsniff/internal/guess.h"
#include "encsniff/internal/russian_model.h"
#include "encsniff/internal/utf8_tables.h"

namespace encsniff {

namespace {

std::uint64_t sum_of(const std::array<std::uint64_t, 256>& counts, int first, int last) {
  return std::accumulate(counts.begin() + first, counts.begin() + last + 1, std::uint64_t{0});
}

// Two candidates whose weights differ by less than this share of the larger
// are a tie for the bytes that tell them apart.
constexpr double mac_tie = 0.05;
// The bytes after a small letter are counted this far into a text: far
// enough to decide, and no cost past it.
constexpr std::uint64_t mac_evidence_length = std::uint64_t{1} << 20;
// A short text's candidates within this share of the best are read by the model.
constexpr double near_tie = 0.25;

}  // namespace

// Branch-free, so that the loop runs many bytes at once.
void guesser::note_mac_signs(const std::uint8_t* bytes, std::size_t count) {
  if (count == 0 || scored_ >= mac_evidence_length) return;
  std::uint64_t found = 0;
  std::uint8_t before = last_byte_;
  for (std::size_t i = 0; i < count; ++i) {
    found += static_cast<unsigned>(before >= 0xE0 && before != 0xFF) & static_cast<unsigned>((bytes[i] & 0xE0) == 0xC0);
    before = bytes[i];
  }
  mac_signs_ += found;
  last_byte_ = before;
}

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

int guesser::mac_or_cp1251(int winner, const std::array<std::uint64_t, 256>& counts,
                           const std::array<double, guess_candidate_count>& scores) const {
  if (winner != cp1251_index && winner != mac_index) return winner;
  const double larger = std::max(scores[cp1251_index], scores[mac_index]);
  if (std::abs(scores[cp1251_index] - scores[mac_index]) > mac_tie * larger) return winner;
  // я is FF in cp1251, where Mac has a currency sign. C0 to DF after a
  // small letter are Mac's я and the signs that close a word (» … ” ’ and
  // the dashes), and capitals in the middle of a word in cp1251.
  if (mac_signs_ > counts[0xFF]) return mac_index;
  if (mac_signs_ < counts[0xFF]) return cp1251_index;
  return winner;
}

int guesser::nearest_by_model(int winner, const std::array<double, guess_candidate_count>& scores) const {
  if (start_.size() > model_read_length || scores[winner] <= 0) return winner;
  int best = winner;
  std::int64_t best_cost = INT64_MAX;
  const auto mac_and_cp1251 = [](int a, int b) {
    return (a == mac_index && b == cp1251_index) || (a == cp1251_index && b == mac_index);
  };
  for (int candidate = 0; candidate < guess_candidate_count; ++candidate) {
    // Those two differ in their capitals alone, which the bytes that tell
    // them apart decide better than the model, which weighs a capital
    // against the sign the other reads in its place.
    if (scores[candidate] < (1 - near_tie) * scores[winner] || mac_and_cp1251(candidate, winner)) continue;
    const character_table characters = characters_of(candidate);
    text_cost cost;
    for (const std::uint8_t byte : start_) cost.add(characters[byte]);
    if (cost.total() < best_cost) {
      best = candidate;
      best_cost = cost.total();
    }
  }
  return best;
}

int guesser::guessed_encoding(bool plain, bool whole_text) const {
  if (plain) return looks_like_utf8_cyrillic(whole_text) ? utf8_index : pick_guess();
  const auto counts = byte_counts();
  if (plausible_utf8(counts, whole_text)) return utf8_index;
  const auto scores = scores_of(counts);
  return mac_or_cp1251(nearest_by_model(winner_of(scores), scores), counts, scores);
}

}  // namespace encsniff
