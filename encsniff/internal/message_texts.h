// The program's own texts, stored in one encoding beside a reference
// alphabet in that same encoding: whatever recoding the texts go through,
// the alphabet goes through too, so it tells which encoding they are in.
#pragma once

#include <array>
#include <string_view>

#include "encsniff/internal/koi8r.h"

namespace encsniff {

enum message_id : int {
  msg_description,
  msg_encodings_intro,
  msg_version,
  msg_usage,
  msg_output_switch_line,
  msg_input_switch_line,
  msg_default_mark,
  msg_encoding_line,
  msg_no_temporary_file,
  msg_guessed_input,
  msg_forced_input,
  msg_output_encoding,
  msg_no_output_file,
  msg_no_input_file,
  msg_write_failed,
  msg_pipe_hint,
  msg_help_hint,
  msg_system_report,
  msg_unknown_switch,
  msg_switch_extra,
  msg_number_out_of_range,
  msg_too_many_names,
  msg_input_read_failed,
  msg_output_write_failed,
  msg_output_is_input,
  msg_list_needs_names,
  msg_invalid_utf8,
  msg_unrepresentable,
  msg_repaired,
  msg_looks_right,
  msg_repair_lost,
  msg_utf8_bad_bytes,
  msg_last
};

struct message_pair {
  std::string_view english, russian;
};

extern const std::array<message_pair, msg_last> message_texts;

// The counts the texts spell out, from first_spelt_count on, as the usage
// says how many encodings there are: "a list of n (...)", "список n (...)".
inline constexpr int first_spelt_count = 10;
inline constexpr auto spelt_counts = std::to_array<message_pair>({
    {"ten"_koi8r, "десяти"_koi8r},
    {"eleven"_koi8r, "одиннадцати"_koi8r},
    {"twelve"_koi8r, "двенадцати"_koi8r},
    {"thirteen"_koi8r, "тринадцати"_koi8r},
    {"fourteen"_koi8r, "четырнадцати"_koi8r},
    {"fifteen"_koi8r, "пятнадцати"_koi8r},
    {"sixteen"_koi8r, "шестнадцати"_koi8r},
    {"seventeen"_koi8r, "семнадцати"_koi8r},
    {"eighteen"_koi8r, "восемнадцати"_koi8r},
    {"nineteen"_koi8r, "девятнадцати"_koi8r},
    {"twenty"_koi8r, "двадцати"_koi8r},
});
// а to я (ё after е), then А to Я.
extern const std::string_view reference_alphabet;

// The shipped texts' start-up warning, for a copy whose letters were
// recoded into no encoding the program knows.
extern const std::string_view encoding_warning;

}  // namespace encsniff
