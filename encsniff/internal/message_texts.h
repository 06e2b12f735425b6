// The program's own texts, stored in one encoding beside a reference
// alphabet in that same encoding: whatever recoding the texts go through,
// the alphabet goes through too, so it tells which encoding they are in.
#pragma once

#include <array>
#include <string_view>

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
  msg_last
};

struct message_pair {
  std::string_view english, russian;
};

extern const std::array<message_pair, msg_last> message_texts;
// а to я (ё after е), then А to Я.
extern const std::string_view reference_alphabet;

// The shipped texts' start-up warning, for a copy whose letters were
// recoded into no encoding the program knows.
extern const std::string_view encoding_warning;

}  // namespace encsniff
