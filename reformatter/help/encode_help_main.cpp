// Build step: turns the help text, written in UTF-8, into the help file the
// program reads: CP866, lines ending in CR LF. The viewer writes over the
// menu without clearing it, so every line is padded with blanks to the
// width it may take without wrapping; the "~" switches take no place on
// screen and are not counted. A character the code page cannot hold, a byte
// that is not UTF-8 or a line too wide stops the build with its line number.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/runtime/cp866.h"

namespace {

// The viewer's window is 77 columns: a line of 77 would wrap by itself and
// its line end would leave an empty row.
constexpr std::size_t line_width = 76;
constexpr char highlight_switch = '~';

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

  std::string encoded;
  int line = 1;
  std::size_t shown = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = cp866::next_code_point(text, pos);
    if (c == U'\r') continue;  // a source saved with CR LF ends its lines the same
    if (c == U'\n') {
      if (shown > line_width) {
        std::cerr << argv[1] << ":" << line << ": wider than " << line_width << " columns\n";
        return 1;
      }
      encoded.append(line_width - shown, ' ');
      encoded += "\r\n";
      shown = 0;
      ++line;
      continue;
    }
    const auto byte = c == 0xFFFD ? std::nullopt : cp866::from_unicode(c);
    if (!byte) {
      std::cerr << argv[1] << ":" << line << ": U+" << std::hex << static_cast<unsigned long>(c)
                << " is not in code page 866\n";
      return 1;
    }
    encoded += static_cast<char>(*byte);
    if (*byte != highlight_switch) ++shown;
  }

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << encoded;
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
