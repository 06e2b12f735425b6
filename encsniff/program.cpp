#include "encsniff/program.h"

#include "encsniff/internal/help.h"
#include "encsniff/internal/listing.h"
#include "encsniff/internal/messages.h"
#include "encsniff/internal/run.h"
#include "encsniff/switches.h"

namespace encsniff {

namespace {
constexpr int success = 0, failure = 1;
constexpr auto error_stream = platform::console_stream::error;

int shown(bool written) { return written ? success : failure; }
}  // namespace

int run_encsniff(std::string_view program_path, std::span<const std::string_view> arguments) {
  message_catalogue messages;
  if (const auto warning = messages.check_message_encoding(program_path))
    platform::write_console_bytes(error_stream, *warning);
  const run_settings settings = parse_switches(arguments);
  if (settings.messages_language == language::english) messages.use_english();

  // A command line that cannot be carried out converts nothing, and says so
  // in its exit code, so that a script never takes it for a finished run.
  if (settings.number_out_of_range || settings.what == request::error) {
    print_usage(messages, settings.output_encoding);
    return failure;
  }
  if (settings.what == request::usage) return shown(print_usage(messages, settings.output_encoding));
  if (settings.what == request::full_help) return shown(print_full_help(messages, settings.output_encoding));
  if (settings.version_request) return shown(print_version(messages));

  const auto& names = settings.file_names;
  if (settings.list_encodings && !names.empty()) return list_encodings(names, settings.quoted_printable);
  if (names.size() > 2 || settings.list_encodings) {
    print_usage(messages, settings.output_encoding);
    return failure;
  }
  if (names.empty() && !settings.pipe_mode) {
    say(messages, error_stream, msg_pipe_hint);
    say(messages, error_stream, msg_help_hint);
    return failure;
  }
  const bool same = names.size() == 2 && same_file(names[0], names[1]);
  return run_conversion(settings, messages, same);
}

}  // namespace encsniff
