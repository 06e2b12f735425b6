/*
 * Rewrites a job's text through a pair of byte maps, or block by block through one HTML filter.
 */
#include "reformatter/core/win_converter.h"

#include "reformatter/core/internal/char_pass.h"
#include "reformatter/core/internal/html_filter.h"

namespace reformatter {

void win_converter::convert_file() { convert_code_page(*this, win_to_dos_map, dos_to_win_map); }

void win_converter::html_to_text() {
  html_filter filter(line_end_of(source.kind()));
  // Output is sized for the largest growth, then cut where keep_text stopped.
  for_each_source_block(*this, [&](std::string_view block, std::string& out) {
    out.resize(block.size() * html_filter::max_growth);
    out.resize(static_cast<std::size_t>(filter.keep_text(block, out.data()) - out.data()));
  });
}

}  // namespace reformatter
