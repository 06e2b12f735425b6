// The three places where parts built beside the recoder join it: the file
// manager's file choice (menu item 1), the user-table loader (F9) and the
// editorial pass (menu item 3 in the editorial work mode). Each is called
// from these functions only.
#pragma once

#include <string>

namespace recoder {

// The path of the file the user picked, or empty when none was picked.
std::string pick_text_file();

// Reads a user table chosen by the user; draws its own boxes.
void load_user_table_from_file();

// Runs the chosen correction on the loaded text; draws its own boxes.
void run_editorial_pass();

}  // namespace recoder
