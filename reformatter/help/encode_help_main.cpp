// Build step: turns the help text, written in UTF-8, into the help file the
// program reads: CP866, lines ending in CR LF. The viewer writes over the
// menu without clearing it, so every line is padded with blanks to the
// width it may take without wrapping; the "~" switches take no place on
// screen and are not counted. A character the code page cannot hold, a byte
// that is not UTF-8 or a line too wide stops the build with its line number.
//
// The viewer pauses after its 20th line and then after every 21 more, and
// the first line it writes after a pause has scrolled away before the next
// one: such a line is always left empty here, and a paragraph that a pause
// would cut starts on the next page when it fits on one.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/cp866.h"

namespace {

// The viewer's window is 77 columns: a line of 77 would wrap by itself and
// its line end would leave an empty row.
constexpr std::size_t line_width = 76;
constexpr char highlight_switch = '~';
// The lines seen at each pause; the one after them is never seen.
constexpr std::size_t page_lines = 20;

const std::string empty_line = std::string(line_width, ' ') + "\r\n";

// Where the next line of `lines` falls: its row on the page (0 to 19), or
// page_lines for the line that scrolls away unseen.
std::size_t row_of_next(const std::vector<std::string>& lines) { return lines.size() % (page_lines + 1); }

// The source's lines, each encoded and padded; nothing when the source
// cannot be encoded (the reason is on the error stream).
std::optional<std::vector<std::string>> encoded_lines(const std::string& text, const char* name) {
  std::vector<std::string> lines;
  std::string encoded;
  std::size_t shown = 0;
  const auto end_line = [&] {
    if (shown > line_width) {
      std::cerr << name << ":" << lines.size() + 1 << ": wider than " << line_width << " columns\n";
      return false;
    }
    lines.push_back(encoded + std::string(line_width - shown, ' ') + "\r\n");
    encoded.clear();
    shown = 0;
    return true;
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = cp866::next_code_point(text, pos);
    if (c == U'\r') continue;  // a source saved with CR LF ends its lines the same
    if (c == U'\n') {
      if (!end_line()) return std::nullopt;
      continue;
    }
    const auto byte = c == 0xFFFD ? std::nullopt : cp866::from_unicode(c);
    if (!byte) {
      std::cerr << name << ":" << lines.size() + 1 << ": U+" << std::hex << static_cast<unsigned long>(c)
                << " is not in code page 866\n";
      return std::nullopt;
    }
    encoded += static_cast<char>(*byte);
    if (*byte != highlight_switch) ++shown;
  }
  if (!encoded.empty() && !end_line()) return std::nullopt;
  return lines;
}

// The lines laid out on the viewer's pages as the note at the top says.
std::string laid_out(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == empty_line) {
      out.push_back(empty_line);
      continue;
    }
    if (i == 0 || lines[i - 1] == empty_line) {
      std::size_t length = 0;
      while (i + length < lines.size() && lines[i + length] != empty_line) ++length;
      const std::size_t room = page_lines - std::min(row_of_next(out), page_lines);
      if (length > room && length <= page_lines)
        while (row_of_next(out) != 0) out.push_back(empty_line);
    }
    if (row_of_next(out) == page_lines) out.push_back(empty_line);
    out.push_back(lines[i]);
  }
  std::string file;
  for (const auto& line : out) file += line;
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " UTF8-INPUT HELP-FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto lines = encoded_lines(text, argv[1]);
  if (!lines) return 1;

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << laid_out(*lines);
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
