#include "reformatter/core/internal/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace reformatter {
namespace {

// Every length up to past two steps, and the byte at every position of it:
// in the first step, across a step boundary and in the tail.
TEST(byte_scan, finds_the_first_of_its_bytes_at_every_position) {
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string plain(length, 'a');
    EXPECT_EQ((find_first_of<'<', '\t'>(plain)), length);
    for (std::size_t at = 0; at < length; ++at) {
      std::string text = plain;
      text[at] = '\t';
      if (at + 1 < length) text[at + 1] = '<';
      EXPECT_EQ((find_first_of<'<', '\t'>(text)), at) << length << " " << at;
    }
  }
}

TEST(byte_scan, finds_a_pair_at_every_position_and_no_pair_in_single_blanks) {
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string single(length, 'a');
    for (std::size_t i = 0; i < length; i += 2) single[i] = ' ';
    EXPECT_FALSE(holds_pair_of(single, ' ')) << length;
    for (std::size_t at = 0; at + 1 < length; ++at) {
      std::string text(length, 'a');
      text[at] = text[at + 1] = ' ';
      EXPECT_TRUE(holds_pair_of(text, ' ')) << length << " " << at;
    }
  }
}

}  // namespace
}  // namespace reformatter
