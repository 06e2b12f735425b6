#include "platform/runtime/version_line.h"

#include "platform/runtime/suite_version.h"

namespace platform {

std::string_view suite_version() { return generated_suite_version; }

std::string version_line(std::string_view program, std::string_view note) {
  std::string line(program);
  line.append(" ").append(suite_version());
  if (!note.empty()) line.append(" (").append(note).append(")");
  return line.append("\n");
}

}  // namespace platform
