#include "encsniff/program.h"

#include <new>

#include "encsniff/internal/help.h"
#include "encsniff/internal/listing.h"
#include "encsniff/internal/messages.h"
#include "encsniff/internal/run.h"
#include "encsniff/switches.h"

namespace encsniff {

namespace {
constexpr int failure = 1;
constexpr auto error_stream = platform::console_stream::error;

// An answer the output cannot take is said on the error stream, exit 1.
int answer(const std::string& text) { return platform::write_answer("encsniff", text); }

int fault_message(usage_fault fault) {
  switch (fault) {
    case usage_fault::trailing_characters: return msg_switch_extra;
    case usage_fault::number_out_of_range: return msg_number_out_of_range;
    default: return msg_unknown_switch;
  }
}

// What was wrong, then the usage, both on the error stream, so that a
// script's output never takes in a help text.
// The count of encodings is for the message on a number out of their range;
// the others have no place for it.
int usage_error(message_catalogue& messages, const run_settings& settings, int id, std::string_view argument) {
  say(messages, error_stream, id, {shown_name(argument), encoding_count});
  platform::write_console_bytes(error_stream, usage_text(messages, settings.output_encoding));
  return failure;
}

int run_with_catalogue(std::string_view program_path, std::span<const std::string_view> arguments) {
  message_catalogue messages;
  if (const auto warning = messages.check_message_encoding(program_path))
    platform::write_console_bytes(error_stream, *warning);
  const run_settings settings = parse_switches(arguments);
  // A locale without Russian letters would show the Russian texts as
  // question marks.
  if (settings.messages_language == language::english || platform::messages_in_english()) messages.use_english();

  // A command line that cannot be carried out converts nothing, and says so
  // in its exit code, so that a script never takes it for a finished run.
  if (settings.what == request::error)
    return usage_error(messages, settings, fault_message(settings.fault), settings.faulty_switch);
  if (settings.what == request::usage) return answer(usage_text(messages, settings.output_encoding));
  if (settings.what == request::full_help) return answer(full_help_text(messages, settings.output_encoding));
  if (settings.suite_version_request) return answer(suite_version_text());
  if (settings.version_request) return answer(version_text(messages));

  const auto& names = settings.file_names;
  if (settings.list_encodings) {
    if (names.empty()) return usage_error(messages, settings, msg_list_needs_names, "-l");
    return list_encodings(names, {settings.quoted_printable, settings.plain_guess, settings.repair});
  }
  if (names.size() > 2) return usage_error(messages, settings, msg_too_many_names, names[2]);
  // Standard input is read whenever it is redirected; a terminal gets the
  // hint instead, unless pipe mode asks to read what is typed.
  if (names.empty() && !settings.pipe_mode && platform::standard_input().is_terminal()) {
    say(messages, error_stream, msg_pipe_hint);
    say(messages, error_stream, msg_help_hint);
    return failure;
  }
  return run_conversion(settings, messages);
}

}  // namespace

int run_encsniff(std::string_view program_path, std::span<const std::string_view> arguments) {
  // Memory that runs out where no file is being written yet: a plain word,
  // since the catalogue itself may be what could not be had.
  try {
    return run_with_catalogue(program_path, arguments);
  } catch (const std::bad_alloc&) {
    platform::write_report_line("encsniff", "out of memory");
    return failure;
  }
}

}  // namespace encsniff
