#include "reformatter/core/empty_line_filter.h"

#include <utility>

#include "reformatter/core/internal/line_text.h"

namespace reformatter {

template <class Text, class Keep>
void empty_line_filter::filter_lines(Text& text, Keep keep) {
  auto& line = text.line;
  auto& prev_line = text.prev_line;
  start_line_pass();
  while (!text.source.eof()) {
    text.source.read_whole_line(line);
    line.erase(line.find_last_not_of(' ') + 1);
    if (keep(prev_line.empty(), line.empty())) text.target.write_line(prev_line);
    std::swap(prev_line, line);
    chars_done += static_cast<std::uint32_t>(prev_line.size());
    text.show_progress();
  }
  text.target.write_line(prev_line);
  text.target.close();
}

template <class Keep>
void empty_line_filter::filter_lines(Keep keep) {
  on_lines(*this, [&](auto& text) { filter_lines(text, keep); });
}

// An empty pending line goes only when a text line follows it, so a run of
// n empty lines before text keeps n - 1.
void empty_line_filter::remove_empty_lines() {
  filter_lines([](bool pending_empty, bool next_empty) { return !pending_empty || next_empty; });
}

void empty_line_filter::collapse_empty_lines() {
  filter_lines([](bool pending_empty, bool next_empty) { return !(pending_empty && next_empty); });
}

}  // namespace reformatter
