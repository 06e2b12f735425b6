#include "reformatter/core/empty_line_filter.h"

#include <utility>

namespace reformatter {

template <class Keep>
void empty_line_filter::filter_lines(Keep keep) {
  start_line_pass();
  while (!source.eof()) {
    source.read_whole_line(line);
    line.erase(line.find_last_not_of(' ') + 1);
    if (keep(prev_line, line)) target.write_line(prev_line);
    std::swap(prev_line, line);
    chars_done += static_cast<std::uint32_t>(prev_line.size());
    show_progress();
  }
  target.write_line(prev_line);
  target.close();
}

// An empty pending line goes only when a text line follows it, so a run of
// n empty lines before text keeps n - 1.
void empty_line_filter::remove_empty_lines() {
  filter_lines([](const std::string& pending, const std::string& next) {
    return !pending.empty() || next.empty();
  });
}

void empty_line_filter::collapse_empty_lines() {
  filter_lines([](const std::string& pending, const std::string& next) {
    return !(pending.empty() && next.empty());
  });
}

}  // namespace reformatter
