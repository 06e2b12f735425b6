#include "platform/screen/internal/terminal_keys.h"

#include <curses.h>

#include <array>

#include "platform/runtime/cp866.h"
#include "platform/screen/keyboard.h"

namespace platform::terminal_keys {
namespace {

std::string extended(char scan) { return {'\0', scan}; }

// Scan codes of the letter keys, a to z, and of the digit row, 1 to 9 and 0,
// as the PC keyboard sends them with Alt held.
constexpr std::string_view alt_letter_scan =
    "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11"
    "\x2D\x15\x2C";
constexpr char alt_digit_first_scan = 0x78;  // Alt-1; Alt-0 is 0x81

}  // namespace

std::string from_key_code(int code) {
  using namespace keyboard::scan;
  // Shift-F1 to Shift-F10 arrive as F13 to F22 on terminals of the xterm kind.
  if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(static_cast<char>(f1 + code - KEY_F(1)));
  if (code >= KEY_F(13) && code <= KEY_F(22))
    return extended(static_cast<char>(0x54 + code - KEY_F(13)));
  switch (code) {
    case KEY_HOME: return extended(home);
    case KEY_END: return extended(end);
    case KEY_PPAGE: return extended(page_up);
    case KEY_NPAGE: return extended(page_down);
    case KEY_UP: return extended(up);
    case KEY_DOWN: return extended(down);
    case KEY_LEFT: return extended(left);
    case KEY_RIGHT: return extended(right);
    case KEY_IC: return extended(0x52);
    case KEY_DC: return extended(0x53);
    case KEY_BTAB: return extended(0x0F);
    case KEY_BACKSPACE: return {keyboard::backspace};
    case KEY_ENTER: return {keyboard::enter};
    default: return {};
  }
}

std::string from_character(char32_t c) {
  switch (c) {
    case U'\n': return {keyboard::enter};
    case 0x7F: return {keyboard::backspace};
    case 0: return extended(0x03);  // Ctrl-@, as the PC reports it
    default: break;
  }
  if (const auto byte = cp866::from_unicode(c)) return {static_cast<char>(*byte)};
  return {};
}

std::string from_escape_sequence(std::string_view sequence) {
  using namespace keyboard::scan;
  // The forms of xterm, rxvt, the Linux console and VT220s.
  static constexpr struct {
    std::string_view sequence;
    char scan;
  } known[] = {
      {"[A", up},      {"[B", down},    {"[C", right},    {"[D", left},      {"OA", up},
      {"OB", down},    {"OC", right},   {"OD", left},     {"[H", home},      {"[F", end},
      {"OH", home},    {"OF", end},     {"[1~", home},    {"[4~", end},      {"[7~", home},
      {"[8~", end},    {"[5~", page_up}, {"[6~", page_down}, {"[2~", 0x52},  {"[3~", 0x53},
      {"OP", f1},      {"OQ", f2},      {"OR", f3},       {"OS", f4},        {"[11~", f1},
      {"[12~", f2},    {"[13~", f3},    {"[14~", f4},     {"[15~", f5},      {"[17~", f6},
      {"[18~", f7},    {"[19~", f8},    {"[20~", f9},     {"[21~", f10},     {"[[A", f1},
      {"[[B", f2},     {"[[C", f3},     {"[[D", f4},      {"[[E", f5},       {"[1;2R", shift_f3},
      {"O2R", shift_f3}, {"[25~", shift_f3}, {"[13;2~", shift_f3},
      // The keypad's middle key with NumLock off (xterm, VT220, the Linux
      // console); its other keys then send the cursor keys' own sequences.
      {"[E", keypad_5},  {"OE", keypad_5}, {"[G", keypad_5},
  };
  for (const auto& k : known)
    if (k.sequence == sequence) return extended(k.scan);
  // The keypad in application mode with NumLock on: what the PC's keypad
  // types. "Ol" is the Linux console's +, where VT terminals have a comma.
  static constexpr struct {
    std::string_view sequence;
    char character;
  } keypad[] = {
      {"Op", '0'}, {"Oq", '1'}, {"Or", '2'}, {"Os", '3'}, {"Ot", '4'}, {"Ou", '5'}, {"Ov", '6'},
      {"Ow", '7'}, {"Ox", '8'}, {"Oy", '9'}, {"On", '.'}, {"Ok", '+'}, {"Ol", '+'}, {"Om", '-'},
      {"Oj", '*'}, {"Oo", '/'}, {"OX", '='}, {"OM", keyboard::enter},
  };
  for (const auto& k : keypad)
    if (k.sequence == sequence) return {k.character};
  return {};
}

std::string with_alt(char32_t c) {
  if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
  if (c >= U'a' && c <= U'z') return extended(alt_letter_scan[c - U'a']);
  if (c >= U'1' && c <= U'9') return extended(static_cast<char>(alt_digit_first_scan + (c - U'1')));
  if (c == U'0') return extended(static_cast<char>(alt_digit_first_scan + 9));
  return {};
}

}  // namespace platform::terminal_keys
