// WPVIEW.EXE's command line: "WPVIEW.EXE [-e ENCODING] [FILE | -]", or
// "--help", "--version". No file, with standard input not a terminal, or
// "-" views standard input, as a pager does.
#pragma once

#include <string>
#include <vector>

namespace viewer {

// The arguments after the program's name; the exit code.
int run_viewer_command(const std::vector<std::string>& arguments);

}  // namespace viewer
