/*
 * Sorts characters into classes, each with a case, and adds up what a text costs under the model.
 * Class and case share one byte, so packed and character_class must agree on its layout.
 * Characters below short_character_end are looked up in a table; those above are classified afresh
 * by the same functions.
 */
#include "encsniff/internal/russian_model.h"

namespace encsniff {

namespace {

constexpr std::u32string_view typographic = U"«»—–…№“”„‘’•·";

constexpr int case_of(char32_t c, int cls) {
  if (cls == blank_class || cls > latin_class) return 0;
  if (cls == latin_class) return c <= U'Z' ? 2 : 1;
  return c < U'а' || c == U'Ё' ? 2 : 1;
}

constexpr int class_of(char32_t c) {
  if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0) return blank_class;
  if (c >= U'А' && c <= U'я') {
    // Letters are numbered from 1 in alphabet order, with ё seventh although its code lies outside
    // а–я: е gets 6, ж, at offset 6, gets 8, and я gets 33.
    const auto small = c >= U'а' ? c - U'а' : c - U'А';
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

constexpr int packed(char32_t c) {
  const int cls = class_of(c);
  // The low six bits hold the class and the top two the case: Ж is 8 | 2 << 6 = 136, ж is 72. A
  // class number must therefore stay below 64.
  return cls | case_of(c, cls) << 6;
}

constexpr std::array<std::uint8_t, short_character_end> make_short_classes() {
  std::array<std::uint8_t, short_character_end> table{};
  for (char32_t c = 0; c < short_character_end; ++c) table[c] = static_cast<std::uint8_t>(packed(c));
  return table;
}

}  // namespace

const std::array<std::uint8_t, short_character_end> short_classes = make_short_classes();

// A letter's is its case's; the others' that of one among as many as the
// class holds (26 letters, 10 digits, about 45 signs, some thousands of
// others).
const std::array<std::int16_t, class_count> member_costs = [] {
  // Each figure is 100 times the natural logarithm of the class's size: ln 26 is about 3.258,
  // which gives 326. Classes not set here stay at zero.
  std::array<std::int16_t, class_count> costs{};
  costs[latin_class] = 326;
  costs[digit_class] = 230;
  costs[punctuation_class] = 381;
  costs[other_class] = 852;
  return costs;
}();

int packed_class_of(char32_t c) { return packed(c); }

int character_class(char32_t c) { return (c < short_character_end ? short_classes[c] : packed(c)) & 0x3F; }

text_cost weighed(std::u32string_view text, std::int64_t limit) {
  text_cost cost;
  for (const char32_t c : text) {
    cost.add(c);
    // The check follows the add, so the character that crosses the limit is counted, and a
    // weighing cut short covers only the text up to it.
    if (cost.running() > limit) break;
  }
  return cost;
}

std::int64_t cost_of(std::u32string_view text) { return weighed(text).total(); }

}  // namespace encsniff
