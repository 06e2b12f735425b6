// The reformatter program: start-up, the menu loop and the closing screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reformatter/core/text_file.h"

namespace reformatter {

// `arguments` are the command-line arguments after the program's name, as
// DOS paths; `encoding`, when given, is how the text is read whatever its
// first block says. Gives the exit code.
int run_qax_text(const std::vector<std::string>& arguments, std::optional<text_encoding> encoding = {});

}  // namespace reformatter
