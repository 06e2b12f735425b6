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

// Class and case of every character of one and two bytes in UTF-8, the
// case (0 none, 1 small, 2 capital) in the top two bits: nearly every
// character of a Russian text, or of one garbled, in one lookup.
inline constexpr char32_t short_character_end = 0x800;
extern const std::array<std::uint8_t, short_character_end> short_classes;
// The same for the others.
int packed_class_of(char32_t c);
// The cost of which character of its class a character is.
extern const std::array<std::int16_t, class_count> member_costs;

// The cost of a text read character by character; it starts and ends
// between blanks.
class text_cost {
 public:
  void add(char32_t c) {
    const int packed = c < short_character_end ? short_classes[c] : packed_class_of(c);
    const int cls = packed & 0x3F, letter_case = packed >> 6;
    sum_ += pair_costs[previous_class_][cls] + member_costs[cls];
    ++characters_;
    if (cls == other_class || (previous_case_ == 1 && letter_case == 2)) ++odd_;
    if (letter_case != 0) sum_ += case_costs[previous_case_][letter_case - 1];
    previous_class_ = cls;
    previous_case_ = letter_case;
  }
  // The cost so far, with the blank that ends the text.
  std::int64_t total() const { return sum_ + pair_costs[previous_class_][blank_class]; }
  // Whether the text reads as Russian beyond doubt: no character of the
  // other kinds, no capital right after a small letter, and no more cost
  // per character than all but the oddest few in a thousand Russian texts.
  std::int64_t running() const { return sum_; }
  bool looks_right() const { return odd_ == 0 && total() <= right_cost_per_character * characters_; }
  static constexpr std::int64_t right_cost_per_character = 420;
  // Odd characters (of the other kinds, or capitals after a small letter)
  // in no more than one place in eight, and letters in likely pairs: a
  // right text with a few odd words, which no garbling of two steps leaves
  // so clean.
  bool mostly_right() const {
    return odd_ * 8 < characters_ && total() <= right_cost_per_character * characters_;
  }

 private:
  std::int64_t sum_ = 0;
  std::int64_t characters_ = 0, odd_ = 0;
  int previous_class_ = blank_class;
  int previous_case_ = 0;
};

std::int64_t cost_of(std::u32string_view text);
// Stops early once the cost passes `limit`.
text_cost weighed(std::u32string_view text, std::int64_t limit = INT64_MAX);

}  // namespace encsniff
