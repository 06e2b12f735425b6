#include "encsniff/internal/russian_model.h"

namespace encsniff {

namespace {

constexpr std::u32string_view typographic = U"«»—–…№“”„‘’•·";

// The cost of which character of its class a character is: a letter's is
// its case's, the others' that of one among as many as the class holds
// (26 letters, 10 digits, about 45 signs, some thousands of others).
constexpr std::array<std::int16_t, class_count> member_costs() {
  std::array<std::int16_t, class_count> costs{};
  costs[latin_class] = 326;
  costs[digit_class] = 230;
  costs[punctuation_class] = 381;
  costs[other_class] = 852;
  return costs;
}
constexpr auto member_cost = member_costs();

int case_of(char32_t c, int cls) {
  if (cls == blank_class || cls > latin_class) return 0;
  if (cls == latin_class) return c <= U'Z' ? 2 : 1;
  return c < U'а' || c == U'Ё' ? 2 : 1;
}

}  // namespace

int character_class(char32_t c) {
  if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0) return blank_class;
  if (c >= U'А' && c <= U'я') {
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

void text_cost::add(char32_t c) {
  const int cls = character_class(c);
  sum_ += pair_costs[previous_class_][cls] + member_cost[cls];
  const int letter_case = case_of(c, cls);
  ++characters_;
  if (cls == other_class || (previous_case_ == 1 && letter_case == 2)) ++odd_;
  if (letter_case != 0) sum_ += case_costs[previous_case_][letter_case - 1];
  previous_class_ = cls;
  previous_case_ = letter_case;
}

text_cost weighed(std::u32string_view text) {
  text_cost cost;
  for (const char32_t c : text) cost.add(c);
  return cost;
}

std::int64_t cost_of(std::u32string_view text) { return weighed(text).total(); }

}  // namespace encsniff
