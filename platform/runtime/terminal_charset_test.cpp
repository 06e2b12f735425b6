// CP866 text in each terminal set: letters as the set spells them, frames,
// shades and signs the set lacks as look-alikes, and never a byte the set
// cannot show.
#include "platform/runtime/terminal_charset.h"

#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"

namespace terminal_charset {
namespace {

TEST(TerminalCharset, LocaleCodesetsNameTheirSets) {
  const struct {
    std::string_view codeset;
    std::optional<charset> set;
  } rows[] = {
      {"UTF-8", charset::utf8},        {"utf8", charset::utf8},        {"KOI8-R", charset::koi8_r},
      {"CP1251", charset::cp1251},     {"WINDOWS-1251", charset::cp1251}, {"IBM866", charset::cp866},
      {"ISO-8859-5", charset::iso8859_5}, {"iso_8859_5", charset::iso8859_5}, {"KOI8-U", std::nullopt},
      {"ANSI_X3.4-1968", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(from_codeset(r.codeset), r.set) << r.codeset;
}

TEST(TerminalCharset, TextIsSpelledInEachSetWithLookAlikesForWhatItLacks) {
  const std::string text(" Привет ╔═╤╗│░█■ Ўё№⌂\t\r\n"_cp866);
  const struct {
    charset set;
    std::string bytes;
  } rows[] = {
      {charset::koi8_r, " \xF0\xD2\xC9\xD7\xC5\xD4 \xA5\xA0\xB6\xA8\x81\x90\x8D\x94 \xF5\xA3N^\t\r\n"},
      {charset::cp1251, " \xCF\xF0\xE8\xE2\xE5\xF2 +-++|.##\x20\xA1\xB8\xB9^\t\r\n"},
      {charset::iso8859_5, " \xBF\xE0\xD8\xD2\xD5\xE2 +-++|.##\x20\xAE\xF1\xF0^\t\r\n"},
      {charset::cp866, text.substr(0, text.size() - 4) + "^\t\r\n"},
      {charset::utf8, " Привет ╔═╤╗│░█■ Ўё№⌂\t\r\n"},
  };
  for (const auto& r : rows) EXPECT_EQ(from_cp866(r.set, text), r.bytes) << static_cast<int>(r.set);
}

TEST(TerminalCharset, NoSetIsSentAByteItCannotShow) {
  std::string every_glyph;
  for (int b = 0x20; b < 0x100; ++b) every_glyph += static_cast<char>(b);
  for (const charset set : {charset::koi8_r, charset::cp1251, charset::cp866, charset::iso8859_5}) {
    SCOPED_TRACE(static_cast<int>(set));
    const std::string shown = from_cp866(set, every_glyph);
    ASSERT_EQ(shown.size(), every_glyph.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const char32_t glyph = cp866::to_unicode(static_cast<std::uint8_t>(every_glyph[i]));
      const auto byte = static_cast<std::uint8_t>(shown[i]);
      // Printable in the set: ASCII, or an upper byte the set gives a glyph.
      EXPECT_TRUE((byte >= 0x20 && byte < 0x7F) || (byte >= 0x80 && byte_of(set, look_alike(set, glyph)) == byte))
          << std::hex << int(static_cast<std::uint8_t>(every_glyph[i]));
      // A glyph the set has is sent as itself, so every Russian letter is.
      if (byte_of(set, glyph)) {
        EXPECT_EQ(byte_of(set, glyph), byte);
      }
      // Every glyph has a look-alike of its own; "?" stands only for itself.
      EXPECT_TRUE(shown[i] != '?' || every_glyph[i] == '?')
          << std::hex << int(static_cast<std::uint8_t>(every_glyph[i]));
    }
  }
}

TEST(TerminalCharset, FramesShadesAndBlocksAreKnownByWhatTheyDraw) {
  EXPECT_EQ(drawing_of(U'╔'), drawing::down_right);
  EXPECT_EQ(drawing_of(U'╛'), drawing::up_left);
  EXPECT_EQ(drawing_of(U'╫'), drawing::cross);
  EXPECT_EQ(drawing_of(U'┴'), drawing::up_horizontal);
  EXPECT_EQ(drawing_of(U'╢'), drawing::vertical_left);
  EXPECT_EQ(drawing_of(U'▒'), drawing::shade);
  EXPECT_EQ(drawing_of(U'▐'), drawing::block);
  EXPECT_EQ(drawing_of(U'■'), drawing::none);
  EXPECT_EQ(drawing_of(U'Ж'), drawing::none);
}

}  // namespace
}  // namespace terminal_charset
