// The code modes of the recoder, one row each: their names as the menus
// and the command line show them, what each does to the bytes, which table
// it needs and the extension of the file a recoding pass writes. Every count
// of modes and table states is this table's.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace recoder {

// What the recoding pass does with the bytes of a mode.
enum class byte_pass { none, table, dos_to_unix, unix_to_dos, hex_escapes };

struct code_mode_info {
  std::string_view name;        // the menus', code_mode_name_width characters
  std::string_view batch_name;  // recoder -m's; empty for a mode it does not offer
  byte_pass pass;
  int table_state;
  std::string_view out_ext;
  std::string_view english;  // the mode's sense, for a locale without Russian letters
};

// Entry m - 1 describes code mode m. The user's table is the last table
// state, after the built-in tables.
inline constexpr auto code_modes = std::to_array<code_mode_info>({
    {"OFF  (Alt)   "_cp866, "", byte_pass::none, 0, "", "recodes nothing"},
    {"Alt =-> Koi  "_cp866, "dos-to-koi", byte_pass::table, 1, ".a_k", "CP866 -> KOI8-R"},
    {"Alt =-> Win  "_cp866, "dos-to-win", byte_pass::table, 2, ".a_w", "CP866 -> Windows-1251"},
    {"Alt =-> Iso  "_cp866, "dos-to-iso", byte_pass::table, 3, ".a_i", "CP866 -> ISO 8859-5"},
    {"Koi =-> Alt  "_cp866, "koi-to-dos", byte_pass::table, 4, ".k_a", "KOI8-R -> CP866"},
    {"Win =-> Alt  "_cp866, "win-to-dos", byte_pass::table, 5, ".w_a", "Windows-1251 -> CP866"},
    {"Iso =-> Alt  "_cp866, "iso-to-dos", byte_pass::table, 6, ".i_a", "ISO 8859-5 -> CP866"},
    {"DOS  =-> UNIX"_cp866, "dos-to-unix", byte_pass::dos_to_unix, 0, ".d_u", "DOS line ends -> UNIX"},
    {"UNIX =-> DOS "_cp866, "unix-to-dos", byte_pass::unix_to_dos, 0, ".u_d", "UNIX line ends -> DOS"},
    {"E-mail (1251)"_cp866, "mail-1251", byte_pass::table, 7, ".e_a", "Windows-1251 mail read as KOI8-R -> CP866"},
    {"E-mail (=hh) "_cp866, "mail-hex", byte_pass::hex_escapes, 0, ".h_t", "\"=hh\" escapes decoded"},
    {"(F9) UserCode"_cp866, "user", byte_pass::table, 8, ".u_c", "through the user table of -t"},
});

inline constexpr int first_code_mode = 1;
inline constexpr int last_code_mode = static_cast<int>(code_modes.size());

inline constexpr std::size_t code_mode_name_width = 13;
static_assert(std::ranges::all_of(code_modes,
                                  [](const auto& mode) { return mode.name.size() == code_mode_name_width; }));

inline constexpr int table_state_count =
    1 + std::ranges::max(code_modes, {}, &code_mode_info::table_state).table_state;
inline constexpr int user_table_state = table_state_count - 1;
static_assert(std::ranges::count(code_modes, user_table_state, &code_mode_info::table_state) == 1);

// The mode that recodes through the user's table.
inline constexpr int user_mode =
    1 + static_cast<int>(std::ranges::find(code_modes, user_table_state, &code_mode_info::table_state) -
                         code_modes.begin());

// A mode outside the table reads as mode 1, which does nothing.
constexpr const code_mode_info& mode_info(int code_mode) {
  return code_modes[code_mode >= first_code_mode && code_mode <= last_code_mode ? code_mode - 1 : 0];
}

constexpr int state_for_mode(int code_mode) { return mode_info(code_mode).table_state; }

// Sets out_ext for the next pass: the mode's extension when recoding; for
// the editorial pass ".777", or ".888" when the text's own is ".777".
void choose_out_ext();

}  // namespace recoder
