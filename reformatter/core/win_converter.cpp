#include "reformatter/core/win_converter.h"

#include "reformatter/core/char_pass.h"
#include "reformatter/core/html_filter.h"

namespace reformatter {

void win_converter::convert_file() { convert_code_page(*this, win_to_dos_map, dos_to_win_map); }

void win_converter::html_to_text() {
  html_filter filter;
  for_each_source_char(*this, [&](char c) {
    const auto kept = filter.take(static_cast<std::uint8_t>(c));
    if (kept.character) target.write_char(c);
    if (kept.line_end) target.write_line({});
  });
}

}  // namespace reformatter
