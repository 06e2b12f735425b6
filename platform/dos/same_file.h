// Two DOS paths may reach one host file: through an alias and its long
// name, a hard link, a symbolic link, or names that differ in case only.
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/streams.h"

namespace dos {

// True when both paths reach one existing host file.
bool same_file(std::string_view a, std::string_view b);

// The host file a path reaches, links followed; nothing when it reaches
// none. A run that must not work on one file twice, or write over one of
// its inputs, compares these.
std::optional<platform::file_identity> identity_of(std::string_view dos_path);

}  // namespace dos
