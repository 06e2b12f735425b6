/*
 * Checks the calculator on a headless screen, through what a user would see. Scripted keys are fed
 * to handle_key() one by one, and the sign, number and pending operation are then read back from
 * the screen cells as one string. The last test compares the whole screen, characters and colours,
 * with a drawn picture of the keypad, its shadow and the untouched cells around it. The headless
 * machine has to be set up before a calculator is created, since the constructor already copies
 * and draws.
 */
#include "reformatter/screens/calculator_popup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"

namespace reformatter {
namespace {

namespace scan = keyboard::scan;
using platform::key_script;

// The display as the user reads it: the sign, the number and the pending
// operation, as "sign|number|operation".
std::string display() {
  // Fifteen cells from column 11 of row 7. The number stands right-aligned there, so the blanks in
  // front are dropped.
  std::string number = platform::cells_text(11, 7, 15);
  number.erase(0, number.find_first_not_of(' '));
  return platform::cells_text(9, 7, 1) + "|" + number + "|" + platform::cells_text(26, 6, 1);
}

// Calls handle_key() instead of run(), so the script needs no Esc. An extended key takes two
// reads: the loop gets the 0 and handle_key() the scan code. The display is read before the
// calculator is destroyed and puts the old screen back.
std::string display_after(key_script keys) {
  auto& machine = platform::use_headless(std::move(keys));
  calculator_popup calculator;
  while (machine.keys_left() > 0) calculator.handle_key(keyboard::read_key());
  return display();
}

// Takes operation keys and points as well as digits.
key_script digits(std::string_view typed) { return key_script().text(typed); }

struct key_case {
  const char* what;
  key_script keys;
  std::string shown;
};

TEST(calculator_popup, key_sequences_show_what_a_pocket_calculator_shows) {
  // The largest whole number the display holds; times ten or squared, it passes the limit of 1e15.
  const std::string nines(15, '9');
  // Each case starts from a new calculator. In "5+*3=" the * comes before a second number and only
  // replaces the +, giving 5 * 3 = 15. In "5_+3=" the sign belongs to the 5, so -5 + 3 = -2 shows
  // as "-" and "2".
  const std::vector<key_case> cases = {
      {"sum", digits("2+3="), " |5|="},
      {"Enter counts as =", digits("2+3").enter(), " |5|="},
      {"a third", digits("1/3="), " |0.3333333333|="},
      {"rounded to ten decimals", digits("2/3="), " |0.6666666667|="},
      {"binary fractions hidden", digits("0.1+0.2="), " |0.3|="},
      {"a negative result", digits("2-5="), "-|3|="},
      {"no negative zero", digits("0_*5="), " |0|="},
      {"cut to the display", digits("1234567/7="), " |176366.71428571|="},
      {"division by zero", digits("10/0="), " |Error|="},
      {"percent of the accumulator added", digits("100+10%"), " |110|%"},
      {"percent as a factor", digits("50*10%"), " |5|%"},
      {"= only replaces the pending +", digits("5+="), " |5|="},
      {"a second operation key replaces the first", digits("5+*3="), " |15|="},
      {"sixteen digits keep fifteen", digits("1234567890123456"), " |123456789012345|="},
      {"one point", digits("1..5"), " |1.5|="},
      {"a point ends nothing", digits("12.+1="), " |13|="},
      {"too large", digits(nines + "*10="), " |Error|="},
      {"square too large", digits(nines).extended(scan::f4).key('='), " |Error|="},
      {"Backspace on one digit", digits("7").key(keyboard::backspace), " |0|="},
      {"Backspace on a fresh display", digits("2+3=").key(keyboard::backspace), " |0|="},
      {"Backspace on two digits", digits("47").key(keyboard::backspace), " |4|="},
      {"sign", digits("5_"), "-|5|="},
      {"sign twice", digits("5__"), " |5|="},
      {"sign by the Cyrillic key", digits("5").key(static_cast<char>(0xF1)), "-|5|="},
      {"signed operand", digits("5_+3="), "-|2|="},
      {"a digit after an operation clears the sign", digits("5_+3"), " |3|+"},
      {"square root of the accumulator", digits("9").extended(scan::f5).key('='), " |3|="},
      {"square root of the next number", digits("9").extended(scan::f5).text("4="), " |2|="},
      {"square root of a negative number", digits("4_").extended(scan::f5).key('='), " |Error|="},
      {"square", digits("12").extended(scan::f4).key('='), " |144|="},
      {"sine", digits("0").extended(scan::f1).key('='), " |0|="},
      {"cosine", digits("0").extended(scan::f2).key('='), " |1|="},
      {"arctangent", digits("1").extended(scan::f3).key('='), " |0.7853981634|="},
      {"arctangent of a huge number", digits(nines).extended(scan::f3).key('='), " |1.5707963268|="},
      {"function pending shown", digits("9").extended(scan::f5), " |9|√"},
      {"an arrow is an operation", digits("5").extended(scan::up), " |5|H"},
      {"an arrow completes the pending one", digits("2+3").extended(scan::up), " |5|H"},
      {"error refuses digits, operations, Backspace and sign",
       digits("1/0=5+").key(keyboard::backspace).key('_').extended(scan::f5), " |Error|="},
      {"the scan code of F9 is not a C", digits("1/0=").extended(scan::f9), " |Error|="},
      {"C clears the error", digits("1/0=5C"), " |0|="},
      {"c too", digits("1/0=c"), " |0|="},
      {"usable after the error", digits("1/0=C2+2="), " |4|="},
  };
  for (const auto& c : cases) EXPECT_EQ(display_after(c.keys), c.shown) << c.what;
}

TEST(calculator_popup, shows_zero_and_no_operation_until_the_first_key) {
  // With no key handled, refresh() has not run: the 0 is part of the drawn keypad and the
  // operation cell is blank, although "=" is already pending inside.
  EXPECT_EQ(display_after({}), " |0| ");
}

// Cell by cell: '.' is the screen under the calculator, left as it was;
// the letters of the attribute rows stand for the attributes below.
TEST(calculator_popup, draws_the_keypad_and_its_shadow) {
  platform::use_headless();
  // The colour 0x17 is none of the keypad's, so a cell it recolours can be told from an untouched
  // one.
  video::memory().fill_cells(0, video::columns * video::rows, '.', 0x17);
  calculator_popup calculator;

  // Rows 5 to 19, 24 cells each. The "¤" over 4 is the byte 0xFD as it reads back from the screen.
  const std::array<const char*, 15> picture = {
      "╔═ГЕРН═════[Calculator]╗", "║                      ║", "║                  0   ║",
      "║                      ║", "║   C ▄  ← ▄  % ▄  + ▄ ║", "║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀ ║",
      "║   7 ▄  8 ▄  9 ▄  / ▄ ║", "║   ¤▀▀  √▀▀  ▀▀▀  ▀▀▀ ║", "║F  4 ▄  5 ▄  6 ▄  * ▄ ║",
      "║  sin▀ cos▀arctg  ▀▀▀ ║", "║F  1 ▄  2 ▄  3 ▄  - ▄ ║", "║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀ ║",
      "║   0 ▄  . ▄  = ▄  + ▄ ║", "║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀ ║", "╚══════════════════════╝",
  };
  const std::string frame(24, 'F');
  // One letter per cell: two of frame, a blank, then each key as three K and its shadow, with one
  // more S between keys.
  const std::string keys = "FFSKKKSSKKKSSKKKSSKKKSFF";
  const std::string shadows = "FF" + std::string(20, 'S') + "FF";
  const std::array<std::string, 15> colours = {
      frame, frame, "FFF" + std::string(18, 'D') + "FFF", frame, keys, shadows, keys, shadows,
      keys,  shadows, keys, shadows, keys, shadows, frame,
  };
  auto attribute = [](char code) -> std::uint8_t {
    switch (code) {
      case 'F': return 0x7F;
      case 'D': return 0x1F;
      case 'K': return 0x20;
      case 'S': return 0x70;
      default: return 0x07;
    }
  };

  for (int row = 1; row <= video::rows; ++row) {
    const bool in_picture = row >= 5 && row <= 19;
    // Five cells before the picture, 24 in it and 51 after make the 80 of the row. The shadow
    // changes colours but no characters, so its cells still read as dots.
    EXPECT_EQ(platform::row_text(row), in_picture ? std::string(5, '.') + picture[row - 5] + std::string(51, '.')
                                                  : std::string(80, '.'))
        << "row " << row;
    const auto attributes = platform::row_attributes(row);
    for (int column = 1; column <= video::columns; ++column) {
      std::uint8_t expected = 0x17;
      if (in_picture && column >= 6 && column <= 29) expected = attribute(colours[row - 5][column - 6]);
      // The shadow lies two columns right and one row down: beside the frame from row 6, and under
      // it from column 8, both reaching column 31.
      const bool beside = row >= 6 && row <= 19 && (column == 30 || column == 31);
      const bool below = row == 20 && column >= 8 && column <= 31;
      if (beside || below) expected = 0x07;
      EXPECT_EQ(attributes[column - 1], expected) << "column " << column << ", row " << row;
    }
  }
}

}  // namespace
}  // namespace reformatter
