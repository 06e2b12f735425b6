// Menu item 3: the recoding pass or the editorial pass, by the work mode,
// with their boxes.
#pragma once

namespace recoder {

void run_menu_item();

}  // namespace recoder
