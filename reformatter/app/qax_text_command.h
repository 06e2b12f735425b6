// QAX_TEXT's command line: the menu screen on one file, as the program has
// always started, or with -o the batch form over many files.
#pragma once

#include <string>
#include <vector>

namespace reformatter {

// `arguments` are the host's command-line arguments after the program's
// name. Gives the exit code: the screen's, the batch form's, or 2 for a
// command line that is not understood.
int run_qax_text_command(const std::vector<std::string>& arguments);

}  // namespace reformatter
