/*
 * Loads a text through its slot and records the three parts of its path, which the overwrite check
 * later joins again to compare with a path about to be written.
 */
#include "recoder/core/text_file.h"

#include <algorithm>

#include "platform/dos/same_file.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"

namespace recoder {

name_parts split_name(std::string_view path) {
  const std::size_t dir_end = path.find_last_of("\\/:") + 1;  // npos + 1 is 0
  const std::string_view file = path.substr(dir_end);
  const std::size_t dot = file.rfind('.');
  // Without a dot the name runs to the end of the path, which leaves the extension empty.
  const std::size_t name_end = dot == std::string_view::npos ? file.size() : dot;
  return {std::string(path.substr(0, dir_end)), std::string(file.substr(0, name_end)),
          std::string(file.substr(name_end))};
}

outcome load_text_slot(std::string_view name) {
  program_state& s = state();
  s.target_name = name;
  if (outcome refused = slot_open_read(text_slot)) return refused;
  name_parts parts = split_name(name);
  s.dir_part = std::move(parts.dir);
  s.name_part = std::move(parts.name);
  s.ext_part = std::move(parts.ext);
  return std::nullopt;
}

bool reaches_text_file(std::string_view path) {
  const program_state& s = state();
  const std::string text = s.dir_part + s.name_part + s.ext_part;
  // Folds only a to z; other bytes, Cyrillic letters among them, must match exactly in this
  // comparison.
  const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  const bool same_name = std::ranges::equal(path, text, {}, fold, fold);
  return same_name || dos::same_file(path, text);
}

}  // namespace recoder
