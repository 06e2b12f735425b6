/*
 * Checks the curtain at two levels on a headless screen. Each effect is run directly over a
 * prepared hidden page and must leave exactly that picture, with a known number of pauses. The
 * whole exit_curtain is then run from several clock times, which seed its choice of effect, and
 * must end with a cleared screen and default console settings.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/screens/closing_screens.h"
#include "reformatter/screens/internal/curtain_effects.h"
#include "reformatter/screens/internal/payment_box.h"

namespace reformatter {
namespace {

// What the menu left on the screen: nothing of it may survive the curtain.
void fill_visible_page() {
  video::memory().fill_cells(video::cell_offset(0, 1, 1), video::columns * video::rows, 'X', 0x1F);
}

// The effects are called here without exit_curtain, so the test has to paint the spare page
// itself.
void draw_hidden_picture() {
  video::memory().fill_cells(video::cell_offset(1, 1, 1), video::columns * video::rows, 0, 0);
  for (std::size_t i = 0; i < payment_box_rows.size(); ++i)
    for (std::size_t j = 0; j < payment_box_width; ++j) {
      // A cell is two bytes, the character at its offset and the colour right after it.
      const auto offset = video::cell_offset(1, payment_box_left + static_cast<int>(j),
                                             payment_box_top + static_cast<int>(i));
      video::memory().put(offset, static_cast<std::uint8_t>(payment_box_rows[i][j]));
      video::memory().put(offset + 1, payment_box_colour);
    }
}

// The payment box at columns 20 to 60, rows 8 to 18, on black blanks.
void expect_only_payment_box(int page) {
  for (int row = 1; row <= video::rows; ++row) {
    const bool in_box = row >= 8 && row <= 18;
    std::string text(80, ' ');
    std::vector<std::uint8_t> attributes(80, 0x00);
    if (in_box) {
      // 19 blanks, the 41 columns of the box and 20 blanks make up the 80 columns. The box is
      // stored in code page 866, while row_text is compared as UTF-8.
      text = std::string(19, ' ') + cp866::to_utf8(payment_box_rows[row - 8]) + std::string(20, ' ');
      std::fill(attributes.begin() + 19, attributes.begin() + 60, 0x0E);
    }
    EXPECT_EQ(platform::row_text(row, page), text) << "row " << row;
    EXPECT_EQ(platform::row_attributes(row, page), attributes) << "row " << row;
  }
}

struct effect_case {
  int effect;
  long pauses;
  // Lets GoogleTest print a failing case in words.
  friend std::ostream& operator<<(std::ostream& out, const effect_case& c) {
    return out << "effect " << c.effect << ", " << c.pauses << " pauses";
  }
};

class curtain_effect : public testing::TestWithParam<effect_case> {};

TEST_P(curtain_effect, reveals_exactly_the_payment_box_with_its_pauses) {
  auto& machine = platform::use_headless();
  fill_visible_page();
  draw_hidden_picture();
  // The seed is fixed for repeatable runs; the picture does not depend on it, because the last
  // pass fills whatever the scattered cells missed.
  std::mt19937 random(12345);
  reveal_with_effect(GetParam().effect, random);
  expect_only_payment_box(0);
  EXPECT_EQ(machine.delay_calls(), GetParam().pauses);
  EXPECT_EQ(machine.delayed_milliseconds(), GetParam().pauses) << "every pause is 1 ms";
}

// The pauses follow from the loops: a column wipe makes 80 * 25 = 2000, and the corner wedges 3 *
// (1 + 2 + ... + 13) = 273. The ellipses do not pause, and the scattered cells pause even for a
// position off the screen.
INSTANTIATE_TEST_SUITE_P(all_eight, curtain_effect,
                         testing::Values(effect_case{0, 2000}, effect_case{1, 13 * 80},
                                         effect_case{2, 40 * 25}, effect_case{3, 2000}, effect_case{4, 273},
                                         effect_case{5, 0}, effect_case{6, 0}, effect_case{7, 4000}),
                         [](const auto& info) { return "effect_" + std::to_string(info.param.effect); });

TEST(exit_curtain, shows_the_box_for_a_second_then_leaves_a_clear_screen_and_the_keys) {
  constexpr std::array<long, 8> pauses_of_effect = {2000, 1040, 1000, 2000, 273, 0, 0, 4000};
  for (const int hundredths : {0, 37, 99}) {
    auto& machine = platform::use_headless(platform::key_script{}.key('q').extended(keyboard::scan::up));
    machine.set_clock({2026, 12, 22, 2}, {18, 3, 7, hundredths});
    fill_visible_page();
    // A smaller window and another colour show that the curtain resets both by itself.
    console::window(2, 5, 79, 24);
    console::set_text_attr(0x31);

    exit_curtain();

    // The visible page is cleared by now, but the spare page still holds the picture that was
    // uncovered.
    expect_only_payment_box(1);
    // One delay call is the final second, not part of the effect.
    const long effect_pauses = machine.delay_calls() - 1;
    EXPECT_NE(std::find(pauses_of_effect.begin(), pauses_of_effect.end(), effect_pauses),
              pauses_of_effect.end());
    EXPECT_EQ(machine.delayed_milliseconds(), effect_pauses + 1000);
    // 'q' counts as one key code and the arrow as two, a zero and its scan code.
    EXPECT_EQ(machine.keys_left(), 3u) << "keys pressed meanwhile are not read";
    for (int row = 1; row <= video::rows; ++row) {
      EXPECT_EQ(platform::row_text(row), std::string(80, ' '));
      EXPECT_EQ(platform::row_attributes(row), std::vector<std::uint8_t>(80, 0x07));
    }
    EXPECT_EQ(console::text_attr(), 0x07);
    EXPECT_EQ(console::window_left(), 1);
    EXPECT_EQ(console::window_top(), 1);
    EXPECT_EQ(console::window_right(), 80);
    EXPECT_EQ(console::window_bottom(), 25);
  }
}

}  // namespace
}  // namespace reformatter
