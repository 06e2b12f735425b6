// WPVIEW.EXE's command line: one file to show, or a question about the
// program itself.
#pragma once

#include <string>
#include <vector>

namespace viewer {

// `arguments` are the host's command-line arguments after the program's
// name. Gives the exit code: the viewer's, 0 for --help and --version, or
// 2 for a command line that is not understood.
int run_viewer_command(const std::vector<std::string>& arguments);

}  // namespace viewer
