// Whether a name is a file the reformatter may work on: it opens for reading
// and writing and closes again. Empty names, directories, read-only and
// locked files count as missing.
#pragma once

#include <string_view>

namespace reformatter {

bool file_exists(std::string_view name);

}  // namespace reformatter
