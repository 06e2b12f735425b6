// An id out of range is a fault in the program, not in its input; the check
// stays on in every build.
#undef NDEBUG
#include "encsniff/internal/messages.h"

#include <algorithm>
#include <cassert>
#include <vector>


namespace encsniff {

// Arguments are used up in order, one for each %c, %d, %s or %-10s, and the letter is not checked
// against the argument. Any other "%" is copied as it stands, so "%x" and a final "%" need no
// escape.
std::string format_message(std::string_view format, std::span<const message_arg> arguments) {
  std::string out;
  auto next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const std::string_view rest = format.substr(i);
    const bool plain = rest.starts_with("%c") || rest.starts_with("%d") || rest.starts_with("%s");
    const bool padded = rest.starts_with("%-10s");
    // Once the arguments run out, a further "%s" is copied literally, so `next` is never read at
    // the end.
    if ((!plain && !padded) || next == arguments.end()) {
      out += format[i];
      continue;
    }
    out += next->text;
    // The width counts bytes: "koi8-r" gets four blanks, and a text of ten or more is neither
    // padded nor cut.
    if (padded && next->text.size() < 10) out.append(10 - next->text.size(), ' ');
    ++next;
    // The loop's own ++i adds the last step: "%-10s" is five characters, so four are skipped here.
    i += padded ? 4 : 1;
  }
  return out;
}

std::optional<std::string> message_catalogue::check_message_encoding(std::string_view program_path,
                                                                     std::string_view reference) {
  for (int encoding = 0; encoding < encoding_count; ++encoding) {
    const letter_row& letters = registry[encoding].letters;
    // The sizes are compared first because std::equal bounds only the row; a shorter reference
    // would be read past its end.
    if (reference.size() == letters.size() &&
        std::equal(letters.begin(), letters.end(), reference.begin(),
                   [](std::uint8_t code, char byte) { return code == static_cast<std::uint8_t>(byte); })) {
      source_encoding_ = encoding;
      return std::nullopt;
    }
  }
  use_english();
  // The fallback keeps a usable index here, since shown_text builds its table from it even for
  // English texts.
  source_encoding_ = koi8r_index;
  return format_message(encoding_warning, {program_path});
}

std::string message_catalogue::message_text(int id) {
  // The death test matches this expression as it is spelt, without blanks; respacing it would fail
  // that test.
  assert(id<msg_last);
  return shown_text(message_texts[id]);
}

std::string message_catalogue::spelt_count(int count) {
  const auto entry = static_cast<std::size_t>(count - first_spelt_count);
  assert(count >= first_spelt_count && entry < spelt_counts.size());
  return shown_text(spelt_counts[entry]);
}

std::string message_catalogue::shown_text(const message_pair& texts) {
  const std::string_view stored = language_ == language::english ? texts.english : texts.russian;
  // The table is kept between calls and rebuilt when check_message_encoding has changed the source
  // encoding since it was made.
  if (table_from_ != source_encoding_ || table_to_ != cp866_index) {
    table_ = make_table(source_encoding_, cp866_index);
    table_from_ = source_encoding_;
    table_to_ = cp866_index;
  }
  std::string shown(stored);
  for (char& byte : shown) byte = static_cast<char>(table_[static_cast<std::uint8_t>(byte)]);
  return shown;
}

std::string message_line(message_catalogue& messages, int id, std::initializer_list<message_arg> arguments) {
  // Each CP866 piece is turned into the locale's set on its own, so that a
  // host name goes in untouched.
  std::vector<message_arg> shown(arguments);
  for (message_arg& argument : shown)
    if (!argument.host_text) argument.text = platform::console_text(argument.text);
  return format_message(platform::console_text(messages.message_text(id)), shown);
}

bool say(message_catalogue& messages, platform::console_stream where, int id,
         std::initializer_list<message_arg> arguments) {
  return platform::write_console_bytes(where, message_line(messages, id, arguments));
}

message_arg shown_name(std::string_view host_name) {
  message_arg name(host_name);
  name.host_text = true;
  return name;
}

}  // namespace encsniff
