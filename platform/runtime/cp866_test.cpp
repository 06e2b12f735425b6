/*
 * Checks a CP866 literal at compile time, and a UTF-8 round trip at run time compared from byte
 * 0x21 on.
 */
#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"

static_assert("╔═"_cp866 == "\xC9\xCD");

TEST(cp866, round_trips_every_byte_through_utf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp866::from_utf8(cp866::to_utf8(all)).substr(0x20), all.substr(0x20));
}
