// Where the outside viewer is looked for at start-up: the fixed
// directories a DOS machine kept it in, the directory of the recoder
// itself (where an installed suite puts it), the current directory, and
// at last the user, who may pick it in the file manager.
#pragma once

#include <string>
#include <vector>

namespace recoder {

inline constexpr const char* viewer_name = "WPVIEW.EXE";

// Sets the file manager's viewer_found and viewer_path.
void find_viewer();

// True when `name` was found, and then `name` is the program's full path.
// Only a regular file the system lets us run counts.
bool find_program(std::string& name);

// The directories searched before the user is asked, in their order, each
// ending in "\".
std::vector<std::string> program_search_dirs();

// The first of `dirs` that holds `name` as a program, or nothing.
std::string first_program_in(const std::vector<std::string>& dirs, const std::string& name);

}  // namespace recoder
