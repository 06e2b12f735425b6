// Loading the text file as the user sees it: the reading box, the box of a
// failed load, and the preview of a loaded file.
#pragma once

#include <string_view>

namespace recoder {

// True when the text slot holds the file afterwards. On failure the name's
// parts keep their old values and no file is loaded.
bool load_text_file(std::string_view name);

}  // namespace recoder
