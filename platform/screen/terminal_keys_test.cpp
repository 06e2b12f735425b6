/*
 * Checks how curses key codes, typed characters, escape sequences and Alt combinations become the
 * strings a DOS program reads from the keyboard. An ordinary key gives one byte, an extended key
 * gives a NUL and a scan code, and input with no PC counterpart gives an empty string. The tests
 * that loop over a table of cases print the input of a failing one.
 */
#include "platform/screen/internal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"
#include "platform/screen/keyboard.h"

namespace {

using namespace platform::terminal_keys;

// Built from a list of characters because a string made from a plain literal would end at the
// leading NUL.
std::string ext(char scan) { return {'\0', scan}; }

TEST(terminal_keys, function_and_cursor_keys_become_extended_codes) {
  namespace scan = keyboard::scan;
  // F15 stands for Shift-F3: it is third in the run from F13, so its scan code is 0x54 + 2 = 0x56.
  // F11 lies between the two accepted ranges and gives nothing.
  const struct {
    int code;
    std::string dos;
  } cases[] = {
      {KEY_F(1), ext(scan::f1)},       {KEY_F(10), ext(scan::f10)},  {KEY_F(15), ext(scan::shift_f3)},
      {KEY_HOME, ext(scan::home)},     {KEY_END, ext(scan::end)},    {KEY_PPAGE, ext(scan::page_up)},
      {KEY_NPAGE, ext(scan::page_down)}, {KEY_UP, ext(scan::up)},    {KEY_DOWN, ext(scan::down)},
      {KEY_LEFT, ext(scan::left)},     {KEY_RIGHT, ext(scan::right)}, {KEY_BACKSPACE, "\b"},
      {KEY_ENTER, "\r"},               {KEY_F(11), ""},               {KEY_MOUSE, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(from_key_code(c.code), c.dos) << c.code;
}

TEST(terminal_keys, typed_characters_become_cp866_and_the_pc_forms_of_enter_and_backspace) {
  // Carriage return and tab have no case of their own and go through the CP866 lookup, while the
  // euro sign is not in CP866 and gives an empty string.
  const struct {
    char32_t typed;
    std::string dos;
  } cases[] = {
      {U'a', "a"},  {U'Ж', std::string("Ж"_cp866)}, {U'ё', std::string("ё"_cp866)},
      {U'\r', "\r"}, {U'\n', "\r"}, {0x7F, "\b"}, {U'\t', "\t"}, {U'€', ""}, {0, ext(3)},
  };
  for (const auto& c : cases) EXPECT_EQ(from_character(c.typed), c.dos) << int(c.typed);
}

TEST(terminal_keys, sequences_of_a_terminal_other_than_its_description_still_give_pc_keys) {
  namespace scan = keyboard::scan;
  // Sequences are written without the leading escape character and must match as a whole, so
  // "[1;5H" is not taken for the "[H" of Home.
  const struct {
    const char* sequence;
    std::string dos;
  } cases[] = {
      {"[1~", ext(scan::home)}, {"OF", ext(scan::end)},      {"[H", ext(scan::home)},
      {"[6~", ext(scan::page_down)}, {"[[A", ext(scan::f1)}, {"[21~", ext(scan::f10)},
      {"[1;2R", ext(scan::shift_f3)}, {"[25~", ext(scan::shift_f3)}, {"[99~", ""}, {"[1;5H", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(from_escape_sequence(c.sequence), c.dos) << c.sequence;
}

// What a desk calculator is typed with: the keypad in application mode
// types what the PC's keypad types; with NumLock off its keys are the
// cursor keys, and its middle key the PC's keypad 5.
TEST(terminal_keys, keypad_sequences_give_the_pc_keypad_keys) {
  namespace scan = keyboard::scan;
  const struct {
    const char* sequence;
    std::string dos;
  } cases[] = {
      {"Op", "0"},  {"Oq", "1"},  {"Or", "2"},  {"Os", "3"},  {"Ot", "4"},
      {"Ou", "5"},  {"Ov", "6"},  {"Ow", "7"},  {"Ox", "8"},  {"Oy", "9"},
      {"On", "."},  {"Ok", "+"},  {"Ol", "+"},  {"Om", "-"},  {"Oj", "*"},
      {"Oo", "/"},  {"OX", "="},  {"OM", "\r"},
      {"[E", ext(scan::keypad_5)}, {"OE", ext(scan::keypad_5)}, {"[G", ext(scan::keypad_5)},
      {"OH", ext(scan::home)},     {"OA", ext(scan::up)},       {"[5~", ext(scan::page_up)},
      {"[4~", ext(scan::end)},     {"[2~", ext(0x52)},          {"[3~", ext(0x53)},
  };
  for (const auto& c : cases) EXPECT_EQ(from_escape_sequence(c.sequence), c.dos) << c.sequence;
}

TEST(terminal_keys, alt_letters_and_digits_give_their_pc_scan_codes) {
  EXPECT_EQ(with_alt(U'x'), ext(keyboard::scan::alt_x));
  EXPECT_EQ(with_alt(U'X'), ext(keyboard::scan::alt_x));
  EXPECT_EQ(with_alt(U'q'), ext(0x10));
  EXPECT_EQ(with_alt(U'm'), ext(0x32));
  EXPECT_EQ(with_alt(U'1'), ext(0x78));
  // Zero follows 9 on the digit row, so its code is 0x78 + 9 = 0x81.
  EXPECT_EQ(with_alt(U'0'), ext(static_cast<char>(0x81)));
  EXPECT_EQ(with_alt(U'Ж'), "");
}

}  // namespace
