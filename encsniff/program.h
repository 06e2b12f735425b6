// The whole program from its arguments to its exit code.
#pragma once

#include <span>
#include <string_view>

namespace encsniff {

// `arguments` follow the program's name; `program_path` is that name.
int run_encsniff(std::string_view program_path, std::span<const std::string_view> arguments);

}  // namespace encsniff
