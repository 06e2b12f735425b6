// What the user is told when a conversion from UTF-8 stops: where, and the
// bytes or the character that stopped it.
#pragma once

#include "encsniff/internal/messages.h"
#include "encsniff/utf8_codec.h"

namespace encsniff {

// "C3 28": the bytes of a broken sequence.
std::string shown_bytes(std::string_view bytes);
// "U+00E9", followed by the character itself where the console can show it.
std::string shown_character(char32_t character);

// On the error stream; `output_encoding` is the one that cannot hold an
// unrepresentable character.
void report_utf8_fault(message_catalogue& messages, const utf8_fault& fault, int output_encoding);

}  // namespace encsniff
