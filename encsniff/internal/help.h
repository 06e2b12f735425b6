// The usage text, the full help and the version, all on standard output.
#pragma once

#include "encsniff/internal/messages.h"

namespace encsniff {

inline constexpr std::string_view version_keyword = "$Revision: 2.6 $";

// The text after "$Revision: " up to the next blank.
std::string_view version_number();

// Each gives false when standard output could not take the text. The
// usage goes to the error stream after a usage error.
bool print_usage(message_catalogue& messages, int output_encoding,
                 platform::console_stream where = platform::console_stream::output);
bool print_full_help(message_catalogue& messages, int output_encoding);
bool print_version(message_catalogue& messages);

}  // namespace encsniff
