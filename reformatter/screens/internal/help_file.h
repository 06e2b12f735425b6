// Where the help viewer finds its file. A user starts the program in the
// folder of their letters, and an installed copy keeps its help file in a
// data directory they may not write to: the file is looked for in the
// current directory first, then in each given host directory, and one that
// can only be read will do.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace reformatter {

// The DOS path of the first readable `name`, or empty when there is none.
std::string find_help_file(std::string_view name, std::span<const std::string> host_directories);

// The program's own directory, then the installed data directory.
std::string find_help_file(std::string_view name);

}  // namespace reformatter
