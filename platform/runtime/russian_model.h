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

namespace text_guess {

// 0 blanks, 1 to 33 the Russian letters а to я (ё after е) either case,
// then Latin letters, digits, punctuation (with the typographic signs a
// Russian text uses) and everything else.
inline constexpr int blank_class = 0, latin_class = 34, digit_class = 35, punctuation_class = 36, other_class = 37,
                     class_count = 38;

int character_class(char32_t c);

// Row: the class before; column: the class that follows.
extern const std::array<std::array<std::int16_t, class_count>, class_count> pair_costs;
// Row: the case before (0 no letter, 1 small, 2 capital); column: small, capital.
extern const std::array<std::array<std::int16_t, 2>, 3> case_costs;

// A character's kind and case in one number, kind times three plus case
// (0 no letter, 1 small, 2 capital).
inline constexpr int kind_count = class_count * 3;
// Those of every character of one and two bytes in UTF-8: nearly every
// character of a Russian text, or of one garbled, in one lookup.
inline constexpr char32_t short_character_end = 0x800;
extern const std::array<std::uint8_t, short_character_end> short_kinds;
// The same for the others.
int kind_of(char32_t c);

// The cost of a character after another, by their kinds, in the low 16
// bits (its kind after the kind before, its case after the case before,
// and which of its kind it is); bit 16 set when it is odd: of the other
// class, or a capital right after a small letter.
using transition_table = std::array<std::array<std::uint32_t, kind_count>, kind_count>;
extern const transition_table transitions;

// The cost of a text read character by character; it starts and ends
// between blanks.
class text_cost {
 public:
  void add(char32_t c) {
    const int kind = c < short_character_end ? short_kinds[c] : kind_of(c);
    const std::uint32_t step = transitions[previous_kind_][kind];
    sum_ += step & 0xFFFF;
    odd_ += step >> 16;
    ++characters_;
    previous_kind_ = kind;
  }
  // The cost so far, with the blank that ends the text.
  std::int64_t total() const { return sum_ + (transitions[previous_kind_][0] & 0xFFFF); }
  std::int64_t running() const { return sum_; }
  std::int64_t odd() const { return odd_; }
  // Whether the text reads as Russian beyond doubt: no odd character, and
  // no more cost per character than all but the oddest few in a thousand
  // Russian texts.
  bool looks_right() const { return odd_ == 0 && total() <= right_cost_per_character * characters_; }
  static constexpr std::int64_t right_cost_per_character = 420;
  // Odd characters in no more than one place in eight, and letters in
  // likely pairs: a right text with a few odd words, which no garbling of
  // two steps leaves so clean.
  bool mostly_right() const { return odd_ * 8 < characters_ && total() <= right_cost_per_character * characters_; }
  // Odd characters in one place in four or more.
  bool mostly_odd() const { return odd_ * 4 >= characters_; }

 private:
  std::int64_t sum_ = 0;
  std::int64_t characters_ = 0, odd_ = 0;
  int previous_kind_ = 0;  // a blank
};

std::int64_t cost_of(std::u32string_view text);
// Stops early once the cost passes `limit`.
text_cost weighed(std::u32string_view text, std::int64_t limit = INT64_MAX);

}  // namespace text_guess
