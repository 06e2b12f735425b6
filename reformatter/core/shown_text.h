// A text's lines as the screen shows them, one character a cell: a CP866
// text's bytes as they are, a UTF-8 text's characters decoded, those the
// code page lacks as the CP866 character that looks most like them.
#pragma once

#include <memory>
#include <string>

#include "reformatter/core/text_file.h"

namespace reformatter {

class utf8_reader;

class shown_text {
 public:
  // Reads `source` as its encoding() says.
  explicit shown_text(text_file& source);
  ~shown_text();
  shown_text(const shown_text&) = delete;
  shown_text& operator=(const shown_text&) = delete;

  // The next line of at most max_line_length characters, as cells; empty
  // past the end.
  std::string next_line();

 private:
  text_file& source_;
  std::unique_ptr<utf8_reader> utf8_;
  std::u32string units_;
};

// The CP866 cell that shows a character: its own byte, or a look-alike.
char cell_for(char32_t unit);

}  // namespace reformatter
