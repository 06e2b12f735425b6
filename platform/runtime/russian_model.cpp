/*
 * Sorts characters into kinds, each a class joined with a case, and fills the tables that price
 * one kind coming after another. `weighed` feeds a text to a text_cost one character at a time,
 * and `cost_of` returns the total.
 */
#include "platform/runtime/russian_model.h"

namespace text_guess {

namespace {

constexpr std::u32string_view typographic = U"«»—–…№“”„‘’•·";

// Gives 0 for no case, 1 for small and 2 for capital; `cls` must be the class of the same `c`.
constexpr int case_of(char32_t c, int cls) {
  if (cls == blank_class || cls > latin_class) return 0;
  if (cls == latin_class) return c <= U'Z' ? 2 : 1;
  return c < U'а' || c == U'Ё' ? 2 : 1;
}

constexpr int class_of(char32_t c) {
  if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0) return blank_class;
  if (c >= U'А' && c <= U'я') {
    const auto small = c >= U'а' ? c - U'а' : c - U'А';
    // Unicode keeps ё outside the run from а to я, so letters from ж on move up by one to leave it
    // class 7: е gets 6 and ж gets 8.
    return 1 + static_cast<int>(small) + (small >= 6 ? 1 : 0);
  }
  if (c == U'ё' || c == U'Ё') return 7;
  if (c < 0x80) {
    if ((c | 0x20) >= U'a' && (c | 0x20) <= U'z') return latin_class;
    if (c >= U'0' && c <= U'9') return digit_class;
    return c > 0x20 && c < 0x7F ? punctuation_class : other_class;
  }
  return typographic.find(c) != std::u32string_view::npos ? punctuation_class : other_class;
}

// Dividing by 3 gives the class back and the remainder the case: Ж is 8 * 3 + 2 = 26.
constexpr int kind(char32_t c) {
  const int cls = class_of(c);
  return cls * 3 + case_of(c, cls);
}

constexpr std::array<std::uint8_t, short_character_end> make_short_kinds() {
  std::array<std::uint8_t, short_character_end> table{};
  for (char32_t c = 0; c < short_character_end; ++c) table[c] = static_cast<std::uint8_t>(kind(c));
  return table;
}

// Which character of its class a character is costs a letter nothing
// beyond its case, the others that of one among as many as the class
// holds (26 letters, 10 digits, about 45 signs, some thousands of others).
constexpr std::array<std::int16_t, class_count> make_member_costs() {
  // Hundredths of a natural logarithm: ln 26 is about 3.26, hence 326. Classes not set here,
  // blanks and Russian letters among them, add nothing.
  std::array<std::int16_t, class_count> costs{};
  costs[latin_class] = 326;
  costs[digit_class] = 230;
  costs[punctuation_class] = 381;
  costs[other_class] = 852;
  return costs;
}

transition_table make_transitions() {
  constexpr auto member_costs = make_member_costs();
  transition_table table{};
  for (int before = 0; before < kind_count; ++before)
    for (int after = 0; after < kind_count; ++after) {
      const int before_case = before % 3, after_case = after % 3, after_class = after / 3;
      int cost = pair_costs[before / 3][after_class] + member_costs[after_class];
      if (after_case != 0) cost += case_costs[before_case][after_case - 1];
      const bool odd = after_class == other_class || (before_case == 1 && after_case == 2);
      // Bit 16 carries the odd mark beside the cost, so a cost must stay between 0 and 65535 or it
      // would disturb the mark.
      table[before][after] = static_cast<std::uint32_t>(cost) | (odd ? 1u << 16 : 0u);
    }
  return table;
}

}  // namespace

const std::array<std::uint8_t, short_character_end> short_kinds = make_short_kinds();
// Filled by an ordinary function at start-up, so initialisers of statics in other files must not
// count on it.
const transition_table transitions = make_transitions();

int kind_of(char32_t c) { return kind(c); }

int character_class(char32_t c) { return (c < short_character_end ? short_kinds[c] : kind(c)) / 3; }

text_cost weighed(std::u32string_view text, std::int64_t limit) {
  text_cost cost;
  for (const char32_t c : text) {
    cost.add(c);
    // The character that passes the limit is already counted, and the result then covers only the
    // text read so far.
    if (cost.running() > limit) break;
  }
  return cost;
}

std::int64_t cost_of(std::u32string_view text) { return weighed(text).total(); }

}  // namespace text_guess
