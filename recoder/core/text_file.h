// Loading the text file into the text slot, the core of the main loop's
// load: the screens draw the reading box before it and the preview after.
#pragma once

#include <string>
#include <string_view>

#include "recoder/core/failure.h"

namespace recoder {

// The DOS split of a path: directory up to and including the last "\", "/"
// or ":", name up to the last dot after it, extension from that dot.
struct name_parts {
  std::string dir, name, ext;
  bool operator==(const name_parts&) const = default;
};
name_parts split_name(std::string_view path);

// target_name := name; opens it in the text slot. On success dir_part,
// name_part and ext_part hold its parts; on failure they keep their old
// values and the text slot is not loaded (the not-found box comes back).
outcome load_text_slot(std::string_view name);

// True when writing path would overwrite the loaded text file: the same
// name without regard to case, or another name of the same host file.
bool reaches_text_file(std::string_view path);

}  // namespace recoder
