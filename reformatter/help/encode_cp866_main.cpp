// Build step: turns a text written in UTF-8 into the CP866 text file the
// program reads, lines ending in CR LF. A character the code page cannot
// hold, or a byte that is not UTF-8, stops the build with its line number.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/dos/cp866.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " UTF8-INPUT CP866-OUTPUT\n";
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
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = cp866::next_code_point(text, pos);
    if (c == U'\r') continue;  // a source saved with CR LF ends its lines the same
    if (c == U'\n') {
      encoded += "\r\n";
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
