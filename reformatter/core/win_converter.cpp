#include "reformatter/core/win_converter.h"

#include "reformatter/core/internal/char_pass.h"
#include "reformatter/core/internal/html_filter.h"
#include "reformatter/core/internal/utf8_text.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

void win_converter::convert_file() { convert_code_page(*this, win_to_dos_map, dos_to_win_map); }

// The markup is ASCII and every byte of a UTF-8 character is above "y", as
// every Cyrillic byte of a CP866 page is: the filter keeps or drops a
// UTF-8 character whole, as it does the CP866 byte of the same character,
// and works on the bytes of either kind of page. Of a UTF-8 page it counts
// the bytes that are no part of a character.
void win_converter::html_to_text() {
  html_filter filter(line_end_of(source.kind()));
  const bool utf8 = source.encoding() == text_encoding::utf8;
  utf8_decoder decoder;
  for_each_source_block(*this, [&](std::string_view block, bool last, std::string& out) {
    if (utf8) decoder.decode(block, last);
    out.resize(block.size() * html_filter::max_growth);
    out.resize(static_cast<std::size_t>(filter.keep_text(block, out.data()) - out.data()));
  });
  state().stray_bytes = decoder.stray_bytes();
}

}  // namespace reformatter
