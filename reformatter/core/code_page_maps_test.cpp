/*
 * Checks the byte maps of the ISO, Windows and KOI converters one byte at a time, without
 * converting a file. Tests that concern all three pages walk one shared table and push bytes
 * through `apply`. Expected letter positions come from iconv by way of `standard_byte`, while the
 * program's own conventions are written out as constants. The last test counts changed bytes,
 * which catches a stray map entry that the others do not look at.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>

#include "reformatter/core/iso_converter.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/win_converter.h"

namespace reformatter {
namespace {

// The C library's own code-page tables serve as the independent reference
// for where each standard puts the letters.
std::uint8_t standard_byte(const char* code_page, char32_t letter) {
  std::string utf8;
  cp866::append_utf8(utf8, letter);
  iconv_t cd = iconv_open(code_page, "UTF-8");
  // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which a function with a
  // result cannot do.
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << code_page;
  char out[4]{};
  char* in_ptr = utf8.data();
  char* out_ptr = out;
  std::size_t in_left = utf8.size(), out_left = sizeof out;
  EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<std::size_t>(-1));
  iconv_close(cd);
  // iconv moves out_ptr past what it wrote, so a difference of 1 shows that out[0] is the whole
  // result.
  EXPECT_EQ(out_ptr - out, 1) << code_page;
  return static_cast<std::uint8_t>(out[0]);
}

struct converter_maps {
  const char* code_page;
  char (*to_dos)(char);
  char (*from_dos)(char);
};

// The names are passed to iconv_open and also compared as text in no_other_byte_changes, so a
// respelled name would lose its special count there.
const converter_maps converters[] = {
    {"ISO-8859-5", iso_converter::to_dos, iso_converter::from_dos},
    {"CP1251", win_converter::to_dos, win_converter::from_dos},
    {"KOI8-R", koi_converter::to_dos, koi_converter::from_dos},
};

// Works in unsigned bytes because plain char may be signed: 0x97 would then come back as -105 and
// never equal the expected value.
std::uint8_t apply(char (*map)(char), std::uint8_t b) {
  return static_cast<std::uint8_t>(map(static_cast<char>(b)));
}

TEST(code_page_maps, the_sixty_four_letters_sit_where_the_standards_put_them) {
  for (const auto& c : converters) {
    // U+0410 to U+044F is an unbroken run of 64 letters; Ё (U+0401) and ё (U+0451) lie outside it
    // and have their own test.
    for (char32_t letter = U'А'; letter <= U'я'; ++letter) {
      const std::uint8_t dos = standard_byte("CP866", letter);
      const std::uint8_t foreign = standard_byte(c.code_page, letter);
      EXPECT_EQ(apply(c.to_dos, foreign), dos) << c.code_page << " U+" << std::hex << +letter;
      EXPECT_EQ(apply(c.from_dos, dos), foreign) << c.code_page << " U+" << std::hex << +letter;
    }
  }
}

TEST(code_page_maps, yo_travels_as0x82_and0x84_in_every_foreign_page) {
  for (const auto& c : converters) {
    EXPECT_EQ(apply(c.from_dos, 0xF0), 0x82) << c.code_page;
    EXPECT_EQ(apply(c.from_dos, 0xF1), 0x84) << c.code_page;
    EXPECT_EQ(apply(c.to_dos, 0x82), 0xF0) << c.code_page;
    EXPECT_EQ(apply(c.to_dos, 0x84), 0xF1) << c.code_page;
    // The standard positions of Ё and ё are left alone.
    for (char32_t yo : {U'Ё', U'ё'}) {
      const std::uint8_t standard = standard_byte(c.code_page, yo);
      EXPECT_EQ(apply(c.to_dos, standard), standard) << c.code_page;
    }
  }
}

TEST(code_page_maps, windows_dash_and_guillemets_become_plain_and_hyphens_become_dashes) {
  EXPECT_EQ(apply(win_converter::to_dos, 0x97), '-');
  EXPECT_EQ(apply(win_converter::to_dos, 0xAB), '"');
  EXPECT_EQ(apply(win_converter::to_dos, 0xBB), '"');
  EXPECT_EQ(apply(win_converter::from_dos, '-'), 0x97);
  // Both guillemets became the same quote, so the way back cannot tell left from right and leaves
  // it plain.
  EXPECT_EQ(apply(win_converter::from_dos, '"'), '"');
}

// Everything but the 64 letters and the convention's entries passes
// unchanged: control bytes, ASCII, pseudographics, the signs above ё.
TEST(code_page_maps, no_other_byte_changes) {
  for (const auto& c : converters) {
    const bool windows = std::string(c.code_page) == "CP1251";
    int changed_to = 0, changed_from = 0;
    for (int b = 0; b < 256; ++b) {
      changed_to += apply(c.to_dos, b) != b;
      changed_from += apply(c.from_dos, b) != b;
    }
    // ISO 8859-5 and CP866 share the small letters р to я, which stay put.
    const int shared = std::string(c.code_page) == "ISO-8859-5" ? 16 : 0;
    // For example ISO-8859-5 gives 64 - 16 + 2 = 50, and CP1251 gives 64 + 2 + 3 = 69 here but 67
    // on the way back, where only the hyphen is extra.
    EXPECT_EQ(changed_to, 64 - shared + 2 + (windows ? 3 : 0)) << c.code_page;
    EXPECT_EQ(changed_from, 64 - shared + 2 + (windows ? 1 : 0)) << c.code_page;
    for (int b : {0x00, 0x09, 0x0A, 0x0D, 0x1A, 0x41, 0x7F})
      EXPECT_EQ(apply(c.to_dos, b), b) << c.code_page << " " << b;
    for (int b : {0x00, 0x0A, 0x0D, 0x41, 0xB0, 0xC4, 0xDB, 0xF2, 0xFF})
      EXPECT_EQ(apply(c.from_dos, b), b) << c.code_page << " " << b;
  }
}

}  // namespace
}  // namespace reformatter
