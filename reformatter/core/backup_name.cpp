#include "reformatter/core/internal/backup_name.h"

#include "reformatter/core/program_state.h"

namespace reformatter {

std::string backup_name_of(std::string_view file_name) {
  const auto component_start = file_name.find_last_of("\\:");
  const auto component = component_start == std::string_view::npos ? 0 : component_start + 1;
  const auto dot = file_name.find('.', component);
  if (dot == std::string_view::npos) return std::string(file_name) + ".BAK";
  return std::string(file_name.substr(0, dot + 1)) + "BAK";
}

namespace {

// Only ASCII letters fold here: the two names share everything up to the
// extension, and "BAK" is all the backup adds.
bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

bool backup_name_usable(std::string_view file_name, std::string_view backup) {
  return backup.size() <= max_name_length && !same_ignoring_ascii_case(file_name, backup);
}

}  // namespace reformatter
