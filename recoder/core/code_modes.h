// The twelve code modes of the recoder: their names as the menus show them,
// what each does to the bytes, which table it needs and the extension of
// the file a recoding pass writes.
#pragma once

#include <array>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace recoder {

// What the recoding pass does with the bytes of a mode.
enum class byte_pass { none, table, dos_to_unix, unix_to_dos, hex_escapes };

struct code_mode_info {
  std::string_view name;  // 13 characters
  byte_pass pass;
  int table_state;
  std::string_view out_ext;
};

// Entry m - 1 describes code mode m.
inline constexpr std::array<code_mode_info, 12> code_modes{{
    {"OFF  (Alt)   "_cp866, byte_pass::none, 0, ""},
    {"Alt =-> Koi  "_cp866, byte_pass::table, 1, ".a_k"},
    {"Alt =-> Win  "_cp866, byte_pass::table, 2, ".a_w"},
    {"Alt =-> Iso  "_cp866, byte_pass::table, 3, ".a_i"},
    {"Koi =-> Alt  "_cp866, byte_pass::table, 4, ".k_a"},
    {"Win =-> Alt  "_cp866, byte_pass::table, 5, ".w_a"},
    {"Iso =-> Alt  "_cp866, byte_pass::table, 6, ".i_a"},
    {"DOS  =-> UNIX"_cp866, byte_pass::dos_to_unix, 0, ".d_u"},
    {"UNIX =-> DOS "_cp866, byte_pass::unix_to_dos, 0, ".u_d"},
    {"E-mail (1251)"_cp866, byte_pass::table, 7, ".e_a"},
    {"E-mail (=hh) "_cp866, byte_pass::hex_escapes, 0, ".h_t"},
    {"(F9) UserCode"_cp866, byte_pass::table, 8, ".u_c"},
}};

inline constexpr int user_mode = 12;

// A mode outside 1..12 reads as mode 1, which does nothing.
constexpr const code_mode_info& mode_info(int code_mode) {
  return code_modes[code_mode >= 1 && code_mode <= 12 ? code_mode - 1 : 0];
}

constexpr int state_for_mode(int code_mode) { return mode_info(code_mode).table_state; }

// Sets out_ext for the next pass: the mode's extension when recoding; for
// the editorial pass ".777", or ".888" when the text's own is ".777".
void choose_out_ext();

}  // namespace recoder
