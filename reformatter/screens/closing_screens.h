// The two screens shown outside the menu: the box for a menu position that
// has no operation, and the closing curtain.
#pragma once

namespace reformatter {

void show_missing_block();
void exit_curtain();

}  // namespace reformatter
