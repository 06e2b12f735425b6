// Menu item 3 in the editorial work mode, as the user sees it: the working
// box, the result box of the correction, the refusals and failures, and
// the corrected text loaded with its preview.
#pragma once

namespace recoder {

void run_edit_pass();

}  // namespace recoder
