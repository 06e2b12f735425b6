// The screens shown outside the menu: the box for a menu position that has
// no operation, the box for a code-page conversion asked of a UTF-8 text,
// and the closing curtain.
#pragma once

namespace reformatter {

void show_missing_block();
void show_utf8_not_converted();
void exit_curtain();

}  // namespace reformatter
