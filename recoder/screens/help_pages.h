// The recoder's help: two pages in one box, each left with a key. The
// caller redraws the screen afterwards.
#pragma once

namespace recoder {

void show_help();

}  // namespace recoder
