#include "encsniff/internal/recoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace encsniff {
namespace {

// Every pair of byte values, at every start within an eight-byte word and
// with every length of tail, comes out as the byte table has it.
TEST(recoding, the_table_of_pairs_agrees_with_the_table_of_bytes) {
  const recode_table single = make_table(cp1251_index, koi8r_index);
  std::vector<std::uint8_t> text;
  for (int first = 0; first < 256; ++first)
    for (int second = 0; second < 256; ++second) {
      text.push_back(static_cast<std::uint8_t>(first));
      text.push_back(static_cast<std::uint8_t>(second));
    }
  std::vector<std::uint8_t> expected(text);
  for (std::uint8_t& byte : expected) byte = single[byte];
  for (std::size_t start = 0; start < 8; ++start)
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}}) {
      recoding recode(cp1251_index, koi8r_index);
      std::vector<std::uint8_t> block(text.begin() + static_cast<std::ptrdiff_t>(start), text.end() - cut);
      const auto converted = recode.convert(block.data(), block.size());
      ASSERT_TRUE(converted);
      ASSERT_TRUE(std::equal(converted->begin(), converted->end(), expected.begin() + static_cast<std::ptrdiff_t>(start),
                             expected.end() - static_cast<std::ptrdiff_t>(cut)))
          << "start " << start << ", cut " << cut;
    }
}

}  // namespace
}  // namespace encsniff
