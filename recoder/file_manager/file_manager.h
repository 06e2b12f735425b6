// The recoder's file manager: a panel of four columns of names in which
// the user walks drives and directories and picks a file with Enter.
#pragma once

#include <string>
#include <string_view>

namespace file_manager {

// The version the panel's title shows, the DOS program's own.
inline constexpr std::string_view screens_version = "4.0";

// file_name becomes the picked file's full path ("C:\DOCS\readme.   "),
// or empty when the user leaves with Esc or F10. The call ends in the
// active directory, white on black, the whole screen the window, the
// cursor shape as at entry and the cursor at column 1 of row
// screen_rows - 2.
void run_file_manager(std::string& file_name);

}  // namespace file_manager
