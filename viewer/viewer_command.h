// WPVIEW.EXE's command line: "[-e ENCODING] [FILE | -]", or a question
// about the program itself. No file, with standard input not a terminal,
// or "-" views standard input, as a pager does.
#pragma once

#include <string>
#include <vector>

namespace viewer {

// `arguments` are the host's command-line arguments after the program's
// name. Gives the exit code: the viewer's, 0 for --help and --version, or
// 2 for a command line that is not understood.
int run_viewer_command(const std::vector<std::string>& arguments);

}  // namespace viewer
