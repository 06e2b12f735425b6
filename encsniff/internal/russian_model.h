// A model of Russian text, the ground of the repair and of the guess's
// tie-breaks: how likely each kind of character is after the one before it
// (each Russian letter a kind of its own), and how likely a letter's case
// is after the case before it. Costs are negative natural logarithms of
// those probabilities, in hundredths, so that a text's cost is the sum of
// its characters' and a lower cost means a more likely Russian text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace encsniff {

// 0 blanks, 1 to 33 the Russian letters а to я (ё after е) either case,
// then Latin letters, digits, punctuation (with the typographic signs a
// Russian text uses) and everything else.
inline constexpr int blank_class = 0, latin_class = 34, digit_class = 35, punctuation_class = 36,
                     other_class = 37, class_count = 38;

int character_class(char32_t c);

// Row: the class before; column: the class that follows.
extern const std::array<std::array<std::int16_t, class_count>, class_count> pair_costs;
// Row: the case before (0 no letter, 1 small, 2 capital); column: small, capital.
extern const std::array<std::array<std::int16_t, 2>, 3> case_costs;

// The cost of a text read character by character; it starts and ends
// between blanks.
class text_cost {
 public:
  void add(char32_t c);
  // The cost so far, with the blank that ends the text.
  std::int64_t total() const { return sum_ + pair_costs[previous_class_][blank_class]; }
  // Whether the text reads as Russian beyond doubt: no character of the
  // other kinds, no capital right after a small letter, and no more cost
  // per character than all but the oddest few in a thousand Russian texts.
  bool looks_right() const { return odd_ == 0 && total() <= right_cost_per_character * characters_; }
  static constexpr std::int64_t right_cost_per_character = 420;

 private:
  std::int64_t sum_ = 0;
  std::int64_t characters_ = 0, odd_ = 0;
  int previous_class_ = blank_class;
  int previous_case_ = 0;
};

std::int64_t cost_of(std::u32string_view text);
text_cost weighed(std::u32string_view text);

}  // namespace encsniff
