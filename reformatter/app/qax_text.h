// The reformatter program: start-up, the menu loop and the closing screen.
#pragma once

#include <string>
#include <vector>

namespace reformatter {

// `arguments` are the command-line arguments after the program's name, as
// DOS paths. Gives the exit code.
int run_qax_text(const std::vector<std::string>& arguments);

}  // namespace reformatter
