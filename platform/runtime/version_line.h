// The suite's version: one number for its four programs and its package,
// taken from the project's at build time.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string_view suite_version();

// What `--version` answers, one line: the program, the suite's version and,
// when not empty, a note in brackets on the DOS program's own version
// ("QAX_TEXT 1.0.0 (screens of version 2.1)").
std::string version_line(std::string_view program, std::string_view note);

}  // namespace platform
