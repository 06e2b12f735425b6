/*
 * Turns a `utf8_fault` into a console message, with the bytes shown in hexadecimal or the
 * character as its code point. Any kind other than `invalid` is worded as an unrepresentable
 * character, so `report_utf8_fault` expects a fault that has been set.
 */
#include "encsniff/internal/utf8_fault_text.h"

#include <cstdio>

#include "platform/runtime/cp866.h"

namespace encsniff {

std::string shown_bytes(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) {
    char hex[4];
    // Without the cast a negative `char` would be widened with its sign, and C3 would no longer
    // print as two digits.
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(byte));
    if (!shown.empty()) shown += ' ';
    shown += hex;
  }
  return shown;
}

std::string shown_character(char32_t character) {
  char code[16];
  // Four digits at least, more where needed: U+00E9, U+1F600.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string shown = code;
  // Only the console's letters and signs; its control glyphs would show as
  // control bytes where the stream is not a terminal.
  if (const auto byte = cp866::from_unicode(character); byte && *byte >= 0x80)
    shown += " (" + std::string(1, static_cast<char>(*byte)) + ")";
  return shown;
}

void report_utf8_fault(message_catalogue& messages, const utf8_fault& fault, int output_encoding) {
  constexpr auto error_stream = platform::console_stream::error;
  const std::string offset = std::to_string(fault.offset);
  if (fault.what == utf8_fault::kind::invalid)
    say(messages, error_stream, msg_invalid_utf8, {offset, shown_bytes(fault.bytes)});
  else
    say(messages, error_stream, msg_unrepresentable,
        {shown_character(fault.character), offset, encoding_name(output_encoding)});
}

}  // namespace encsniff
