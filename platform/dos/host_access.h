// What the host allows that DOS never had to ask: whether a file may be run
// as a program, and whether a directory's entries may be read. A host
// directory can let a program pass through it and still refuse to list
// it; the DOS view then shows it empty, which is not the same as empty.
#pragma once

#include <string_view>

namespace dos {

// A regular file that this process may execute.
bool is_runnable_program(std::string_view dos_path);

// 0 when the directory's entries can be read, access_denied when the host
// refuses, path_not_found when it is no directory.
int check_listable(std::string_view dos_dir);

}  // namespace dos
