// Two DOS paths may reach one host file: through an alias and its long
// name, a hard link, a symbolic link, or names that differ in case only.
#pragma once

#include <string_view>

namespace dos {

// True when both paths reach one existing host file.
bool same_file(std::string_view a, std::string_view b);

}  // namespace dos
