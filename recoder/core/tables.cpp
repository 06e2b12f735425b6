#include "recoder/core/tables.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace recoder {

namespace {

// The CP866 letter at each KOI8-R code from 0xC0 on: KOI8-R orders its
// letters by their Latin sound, small letters first.
constexpr std::string_view koi8_letters =
    "юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ"_cp866;
constexpr unsigned koi8_first_letter = 0xC0;
constexpr std::uint8_t koi8_hard_sign_small = 0xBF, cp866_hard_sign = 0x9A;

// Moves the bytes first..last by `shift`.
constexpr void shift_block(byte_table& table, unsigned first, unsigned last, int shift) {
  for (unsigned b = first; b <= last; ++b) table[b] = static_cast<std::uint8_t>(static_cast<int>(b) + shift);
}

constexpr byte_table alt_to_koi() {
  byte_table table = identity_table();
  for (unsigned i = 0; i < koi8_letters.size(); ++i)
    table[static_cast<std::uint8_t>(koi8_letters[i])] = static_cast<std::uint8_t>(koi8_first_letter + i);
  shift_block(table, 0xB0, 0xDF, -0x30);
  shift_block(table, 0xF0, 0xFF, -0x40);
  return table;
}

constexpr byte_table koi_to_alt() {
  byte_table table = identity_table();
  shift_block(table, 0x80, 0xAF, 0x30);
  shift_block(table, 0xB0, 0xBE, 0x40);
  table[koi8_hard_sign_small] = cp866_hard_sign;
  for (unsigned i = 0; i < koi8_letters.size(); ++i)
    table[koi8_first_letter + i] = static_cast<std::uint8_t>(koi8_letters[i]);
  return table;
}

constexpr byte_table alt_to_win() {
  byte_table table = identity_table();
  shift_block(table, 0x80, 0xAF, 0x40);
  shift_block(table, 0xB0, 0xDF, -0x30);
  shift_block(table, 0xE0, 0xEF, 0x10);
  shift_block(table, 0xF0, 0xFF, -0x40);
  return table;
}

constexpr byte_table win_to_alt() {
  byte_table table = identity_table();
  shift_block(table, 0x80, 0xAF, 0x30);
  shift_block(table, 0xB0, 0xBF, 0x40);
  shift_block(table, 0xC0, 0xEF, -0x40);
  shift_block(table, 0xF0, 0xFF, -0x10);
  return table;
}

// One table serves both ways: it swaps two blocks of 48.
constexpr byte_table alt_iso_swap() {
  byte_table table = identity_table();
  shift_block(table, 0x80, 0xAF, 0x30);
  shift_block(table, 0xB0, 0xDF, -0x30);
  return table;
}

// Windows-1251 mail that was taken for KOI8-R and sent through the Koi to
// Alt table: undo that table's view of the letters and read them as 1251.
constexpr byte_table mail_1251() {
  const byte_table to_koi = alt_to_koi(), from_win = win_to_alt();
  byte_table table{};
  for (unsigned b = 0; b < table.size(); ++b) table[b] = from_win[to_koi[b]];
  return table;
}

// Entry s builds the table of state s.
constexpr auto builders = std::to_array<byte_table (*)()>({
    identity_table,
    alt_to_koi,
    alt_to_win,
    alt_iso_swap,
    koi_to_alt,
    win_to_alt,
    alt_iso_swap,
    mail_1251,
});
static_assert(builders.size() == user_table_state, "a built-in table for every state below the user's");

}  // namespace

byte_table built_in_table(int table_state) {
  if (table_state < 0 || table_state >= static_cast<int>(builders.size())) return identity_table();
  return builders[static_cast<std::size_t>(table_state)]();
}

void rebuild_table() {
  program_state& s = state();
  if (s.table_state < 0 || s.table_state >= table_state_count) s.table_state = 0;
  s.current_table = s.table_state == user_table_state ? s.user_table : built_in_table(s.table_state);
}

}  // namespace recoder
