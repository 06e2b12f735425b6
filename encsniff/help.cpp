#include "encsniff/internal/help.h"

#include <array>

namespace encsniff {

namespace {
constexpr auto standard_output = platform::console_stream::output;
}

std::string_view version_number() {
  constexpr std::string_view lead = "$Revision: ";
  const std::string_view rest = version_keyword.substr(lead.size());
  return rest.substr(0, rest.find(' '));
}

namespace {
// The five lettered registry entries, then UTF-8.
constexpr std::array<int, guess_candidate_count + 1> lettered = {cp866_index,     cp1251_index, koi8r_index,
                                                                 iso8859_5_index, mac_index,    utf8_index};
}  // namespace

static_assert(encoding_count >= first_spelt_count &&
                  encoding_count - first_spelt_count < static_cast<int>(spelt_counts.size()),
              "the usage spells the count of encodings out");

bool print_usage(message_catalogue& messages, int output_encoding, platform::console_stream where) {
  bool shown = say(messages, where, msg_usage, {encoding_count, messages.spelt_count(encoding_count)});
  for (const int encoding : lettered) {
    shown &= say(messages, where, msg_output_switch_line, {switch_letter(encoding), encoding_name(encoding)});
    shown &= encoding == output_encoding ? say(messages, where, msg_default_mark)
                                         : platform::write_message(where, "\n");
  }
  for (const int encoding : lettered)
    shown &= say(messages, where, msg_input_switch_line, {switch_letter(encoding), encoding_name(encoding)});
  return shown;
}

bool print_full_help(message_catalogue& messages, int output_encoding) {
  bool shown = print_usage(messages, output_encoding);
  shown &= say(messages, standard_output, msg_description);
  shown &= say(messages, standard_output, msg_encodings_intro);
  for (int encoding = 0; encoding < encoding_count; ++encoding)
    shown &= say(messages, standard_output, msg_encoding_line,
                 {encoding + 1, encoding_name(encoding), encoding + 1, encoding_name(encoding)});
  return shown;
}

bool print_version(message_catalogue& messages) {
  return say(messages, standard_output, msg_version, {version_number()});
}

}  // namespace encsniff
