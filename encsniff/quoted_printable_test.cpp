#include "encsniff/quoted_printable.h"

#include <gtest/gtest.h>

#include <string>

namespace encsniff {
namespace {

std::string decoded(const std::string& input, std::size_t split) {
  quoted_printable_decoder decoder;
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
  decoder.decode(bytes, split, out);
  decoder.decode(bytes + split, input.size() - split, out);
  decoder.finish(out);
  return out;
}

TEST(quoted_printable, decodes_escapes_and_soft_breaks_and_passes_the_rest_literally) {
  struct example {
    std::string input, expected;
  };
  const example examples[] = {
      {"=C1=\r\nB", "\xC1" "B"},
      {"=c1=e9", "\xC1\xE9"},
      {"=\nnext", "next"},       // a bare LF, as standard input delivers it
      {"=4", "=4"},              // unfinished at the end
      {"=4G", "=4G"},
      {"=", "="},
      {"=\r", "=\r"},
      {"=\rX=41", "=\rXA"},      // decoding goes on in plain text
      {"==41", "==41"},          // a literal "=" never starts an escape
      {"=4=41", "=4=41"},
      {"= \r\n", "= \r\n"},      // blanks before the line end stay
      {"=G", "=G"},
      {"plain text\r\n", "plain text\r\n"},
      {"", ""},
  };
  for (const example& e : examples)
    for (std::size_t split = 0; split <= e.input.size(); ++split)
      EXPECT_EQ(decoded(e.input, split), e.expected) << '"' << e.input << "\" split at " << split;
}

}  // namespace
}  // namespace encsniff
