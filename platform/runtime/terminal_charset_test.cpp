// CP866 text in each locale set the C library converts: letters as the set
// spells them, frames, shades and signs the set lacks as look-alikes, never
// a byte the set cannot show; host names read and spelled exactly or not
// at all.
#include "platform/runtime/terminal_charset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/cp866.h"

namespace terminal_charset {
namespace {

const charset& set_of(std::string_view codeset) {
  static std::vector<std::pair<std::string, charset>> made;
  for (const auto& [name, set] : made)
    if (name == codeset) return set;
  const auto set = charset::of_codeset(codeset);
  if (!set) throw std::runtime_error("no set " + std::string(codeset));
  return made.emplace_back(std::string(codeset), *set).second;
}

TEST(terminal_charset, every_set_the_c_library_converts_one_byte_at_a_time_is_served) {
  const struct {
    std::string_view codeset;
    bool served;
  } rows[] = {
      {"UTF-8", true},      {"utf8", true},       {"KOI8-R", true},         {"CP1251", true},
      {"IBM866", true},     {"ISO-8859-5", true}, {"KOI8-U", true},         {"ISO-8859-1", true},
      {"CP1252", true},     {"ANSI_X3.4-1968", true}, {"EUC-JP", false},    {"no such set", false},
      {"", false},
  };
  for (const auto& r : rows) EXPECT_EQ(charset::of_codeset(r.codeset).has_value(), r.served) << r.codeset;
  EXPECT_TRUE(charset::of_codeset("utf8")->is_utf8());
  EXPECT_FALSE(set_of("KOI8-R").is_utf8());
}

TEST(terminal_charset, text_is_spelled_in_each_set_with_look_alikes_for_what_it_lacks) {
  const std::string text(" Привет ╔═╤╗│░█■ Ўё№⌂\t\r\n"_cp866);
  const struct {
    std::string_view codeset;
    std::string bytes;
  } rows[] = {
      {"KOI8-R", " \xF0\xD2\xC9\xD7\xC5\xD4 \xA5\xA0\xB6\xA8\x81\x90\x8D\x94 \xF5\xA3N^\t\r\n"},
      {"KOI8-U", " \xF0\xD2\xC9\xD7\xC5\xD4 \xA5\xA0+\xA8\x81\x90\x8D\x94 \xF5\xA3N^\t\r\n"},  // no ╤
      {"CP1251", " \xCF\xF0\xE8\xE2\xE5\xF2 +-++|.##\x20\xA1\xB8\xB9^\t\r\n"},
      {"ISO-8859-5", " \xBF\xE0\xD8\xD2\xD5\xE2 +-++|.##\x20\xAE\xF1\xF0^\t\r\n"},
      {"IBM866", text.substr(0, text.size() - 4) + "^\t\r\n"},
      {"ISO-8859-1", " ?????? +-++|.##\x20Y?N^\t\r\n"},
      {"ANSI_X3.4-1968", " ?????? +-++|.## Y?N^\t\r\n"},
      {"UTF-8", " Привет ╔═╤╗│░█■ Ўё№⌂\t\r\n"},
  };
  for (const auto& r : rows) EXPECT_EQ(from_cp866(set_of(r.codeset), text), r.bytes) << r.codeset;
}

TEST(terminal_charset, no_set_is_sent_a_byte_it_cannot_show) {
  std::string every_glyph;
  for (int b = 0x20; b < 0x100; ++b) every_glyph += static_cast<char>(b);
  for (const char* codeset : {"KOI8-R", "CP1251", "IBM866", "ISO-8859-5", "KOI8-U", "ISO-8859-1", "CP1252",
                              "ANSI_X3.4-1968"}) {
    SCOPED_TRACE(codeset);
    const charset& set = set_of(codeset);
    const bool cyrillic = set.byte_of(U'Ж').has_value();
    const std::string shown = from_cp866(set, every_glyph);
    ASSERT_EQ(shown.size(), every_glyph.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const char32_t glyph = cp866::to_unicode(static_cast<std::uint8_t>(every_glyph[i]));
      const auto byte = static_cast<std::uint8_t>(shown[i]);
      // Printable in the set: a byte the set gives a glyph, never a control.
      EXPECT_EQ(set.byte_of(look_alike(set, glyph)), byte) << std::hex << int(static_cast<std::uint8_t>(every_glyph[i]));
      // A glyph the set has is sent as itself, so every Russian letter is.
      if (set.byte_of(glyph)) {
        EXPECT_EQ(set.byte_of(glyph), byte);
      }
      // In a Cyrillic set every glyph has a look-alike of its own; "?"
      // stands only for itself.
      if (cyrillic) {
        EXPECT_TRUE(shown[i] != '?' || every_glyph[i] == '?')
            << std::hex << int(static_cast<std::uint8_t>(every_glyph[i]));
      }
    }
  }
}

TEST(terminal_charset, host_names_are_read_and_spelled_in_the_set_without_look_alikes) {
  const struct {
    std::string_view codeset;
    std::string host;        // "Письмо.koi" in the set
    std::string unreadable;  // a byte of the set that CP866 lacks
    std::string_view unspellable;  // a CP866 name the set cannot spell
  } rows[] = {
      {"KOI8-R", "\xF0\xC9\xD3\xD8\xCD\xCF.koi", "\xBF", "Ў.TXT"_cp866},  // ©
      {"CP1251", "\xCF\xE8\xF1\xFC\xEC\xEE.koi", "\x80", "╔.TXT"_cp866},  // Ђ
      {"ISO-8859-5", "\xBF\xD8\xE1\xEC\xDC\xDE.koi", "\xF2", "╔.TXT"_cp866},  // ђ
      {"ANSI_X3.4-1968", "", "\x80", "П.TXT"_cp866},
  };
  const std::string cyrillic("Письмо.koi"_cp866);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.codeset);
    const charset& set = set_of(r.codeset);
    if (!r.host.empty()) {
      EXPECT_EQ(set.to_cp866(r.host, '?'), cyrillic);
      EXPECT_EQ(set.spelling(cyrillic), r.host);
    }
    EXPECT_EQ(set.to_cp866("a" + r.unreadable + "b", '_'), "a_b");
    EXPECT_EQ(set.spelling(r.unspellable), std::nullopt);
    EXPECT_EQ(set.spelling("READ.ME"), "READ.ME");
  }
  // UTF-8 names: undecodable bytes fall back; every CP866 name is spelled.
  EXPECT_EQ(charset::utf8().to_cp866("Письмо.koi", '?'), cyrillic);
  EXPECT_EQ(charset::utf8().to_cp866("a\xFF" "b", '_'), "a_b");
  EXPECT_EQ(charset::utf8().spelling("╔.TXT"_cp866), "╔.TXT");
}

TEST(terminal_charset, frames_shades_and_blocks_are_known_by_what_they_draw) {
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
