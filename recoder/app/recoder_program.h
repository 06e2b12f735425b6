// The recoder program: start-up, the main loop over the menu bar, and the
// way back to the shell.
#pragma once

#include <string>
#include <vector>

namespace recoder {

// `arguments` are the command-line arguments after the program's name, as
// DOS paths; only the first is used. The exit code is always 0.
int run_recoder(const std::vector<std::string>& arguments);

}  // namespace recoder
