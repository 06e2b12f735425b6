// The usage text, the full help and the versions, each built whole for
// the stream that shows it.
#pragma once

#include <string>

#include "encsniff/internal/messages.h"

namespace encsniff {

inline constexpr std::string_view version_keyword = "$Revision: 2.6 $";

// The text after "$Revision: " up to the next blank.
std::string_view version_number();

std::string usage_text(message_catalogue& messages, int output_encoding);
std::string full_help_text(message_catalogue& messages, int output_encoding);
// -v: the program's own version message.
std::string version_text(message_catalogue& messages);
// --version: the suite's version line, as every program of it answers.
std::string suite_version_text();

}  // namespace encsniff
