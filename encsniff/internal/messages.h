// The numbered message catalogue: texts fetched in the chosen language,
// turned from the encoding they are stored in into the console's code page
// (CP866), filled in and shown in the character set of the user's locale.
#pragma once

#include <initializer_list>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "encsniff/internal/message_texts.h"
#include "encsniff/registry.h"
#include "encsniff/switches.h"
#include "platform/runtime/streams.h"

namespace encsniff {

// One value for a placeholder: CP866 text, or a host name, which is
// already in the locale's character set and is shown byte for byte.
struct message_arg {
  message_arg(char c) : text(1, c) {}
  message_arg(int number) : text(std::to_string(number)) {}
  message_arg(std::string_view s) : text(s) {}
  message_arg(const char* s) : text(s) {}
  message_arg(std::string s) : text(std::move(s)) {}
  std::string text;
  bool host_text = false;
};

// Fills %c, %d, %s and %-10s in order; any other "%" stands as it is, so
// a text whose letters were recoded can never read past its arguments.
std::string format_message(std::string_view format, std::span<const message_arg> arguments);
inline std::string format_message(std::string_view format, std::initializer_list<message_arg> arguments) {
  return format_message(format, std::span(arguments.begin(), arguments.size()));
}

class message_catalogue {
 public:
  // Finds which registry entry `reference` (the alphabet stored with the
  // texts) equals, and takes it as the texts' encoding. When none does,
  // messages switch to English read as KOI8-R, and the warning to show is
  // given back, filled in with the program's path.
  std::optional<std::string> check_message_encoding(std::string_view program_path,
                                                    std::string_view reference = reference_alphabet);
  void use_english() { language_ = language::english; }

  int source_encoding() const { return source_encoding_; }
  language current_language() const { return language_; }

  // The text of message `id` in CP866.
  std::string message_text(int id);
  // `count` in words, in CP866; it must be one of spelt_counts.
  std::string spelt_count(int count);

 private:
  std::string shown_text(const message_pair& texts);

  language language_ = language::russian;
  int source_encoding_ = koi8r_index;
  recode_table table_{};
  // No real pair, so the first message always builds its table.
  int table_from_ = -1, table_to_ = -1;
};

// Message `id`, filled in, in the locale's character set.
std::string message_line(message_catalogue& messages, int id, std::initializer_list<message_arg> arguments = {});

// Shows message `id`, filled in, on the console stream.
bool say(message_catalogue& messages, platform::console_stream where, int id,
         std::initializer_list<message_arg> arguments = {});

// A host name or path for a message, shown as the user typed it.
message_arg shown_name(std::string_view host_name);

}  // namespace encsniff
