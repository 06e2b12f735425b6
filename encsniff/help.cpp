/*
 * Assembles the help and version output as whole strings and prints nothing. The full help is the
 * usage with a description and a numbered list of encodings added. Catalogue texts pass through
 * message_line, which fills them in for the locale; the suite's version line bypasses the
 * catalogue.
 */
#include "encsniff/internal/help.h"

#include <array>

#include "platform/runtime/version_line.h"

namespace encsniff {

std::string_view version_number() {
  // The lead is 11 characters, so "$Revision: 2.6 $" leaves "2.6 $", cut at the blank to "2.6".
  constexpr std::string_view lead = "$Revision: ";
  const std::string_view rest = version_keyword.substr(lead.size());
  return rest.substr(0, rest.find(' '));
}

namespace {
// The five lettered registry entries, then UTF-8.
constexpr std::array<int, guess_candidate_count + 1> lettered = {cp866_index,     cp1251_index, koi8r_index,
                                                                 iso8859_5_index, mac_index,    utf8_index};
}  // namespace

// The 11 spelt counts cover 10 to 20; a count of 21 would index entry 11, past the end.
static_assert(encoding_count >= first_spelt_count &&
                  encoding_count - first_spelt_count < static_cast<int>(spelt_counts.size()),
              "the usage spells the count of encodings out");

std::string usage_text(message_catalogue& messages, int output_encoding) {
  std::string text = message_line(messages, msg_usage, {encoding_count, messages.spelt_count(encoding_count)});
  for (const int encoding : lettered) {
    text += message_line(messages, msg_output_switch_line, {switch_letter(encoding), encoding_name(encoding)});
    // The switch line's text has no line end; the default mark brings its own.
    text += encoding == output_encoding ? message_line(messages, msg_default_mark) : "\n";
  }
  for (const int encoding : lettered)
    text += message_line(messages, msg_input_switch_line, {switch_letter(encoding), encoding_name(encoding)});
  return text;
}

std::string full_help_text(message_catalogue& messages, int output_encoding) {
  std::string text = usage_text(messages, output_encoding);
  text += message_line(messages, msg_description);
  text += message_line(messages, msg_encodings_intro);
  // Indexes start at 0, switches at 1: index 0 is listed as -1 and +1.
  for (int encoding = 0; encoding < encoding_count; ++encoding)
    text += message_line(messages, msg_encoding_line,
                         {encoding + 1, encoding_name(encoding), encoding + 1, encoding_name(encoding)});
  return text;
}

std::string version_text(message_catalogue& messages) {
  return message_line(messages, msg_version, {version_number()});
}

std::string suite_version_text() {
  return platform::version_line("encsniff", "switches of version " + std::string(version_number()));
}

}  // namespace encsniff
