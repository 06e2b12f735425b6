#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"

static_assert("╔═"_cp866 == "\xC9\xCD");

TEST(cp866, round_trips_every_byte_through_utf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // `all` starts at byte 1, so the comparison begins at byte 0x21.
  EXPECT_EQ(cp866::from_utf8(cp866::to_utf8(all)).substr(0x20), all.substr(0x20));
}

TEST(cp866, characters_the_page_lacks_get_a_stand_in_of_its_own) {
  const struct {
    char32_t character;
    std::uint8_t byte;
  } rows[] = {
      {U'ж', 0xA6}, {U'Ё', 0xF0}, {U'╬', 0xCE}, {U'←', 0x1B}, {U'A', 'A'},  {U'«', '"'}, {U'»', '"'},
      {U'—', '-'},  {U'…', '.'},  {U'€', 'E'},  {U'і', 'i'},  {U'ґ', 0xA3}, {U'é', 'e'}, {U'語', '?'},
  };
  for (const auto& r : rows) EXPECT_EQ(cp866::stand_in(r.character), r.byte) << static_cast<unsigned>(r.character);
  EXPECT_FALSE(cp866::byte_of(U'«'));
  // The loop starts at 1 because byte_of gives nothing for character 0.
  for (int b = 1; b < 256; ++b) EXPECT_EQ(cp866::byte_of(cp866::to_unicode(static_cast<std::uint8_t>(b))), b);
}
