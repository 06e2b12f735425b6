/*
 * These tests pin down the encoding registry and the byte tables derived from it. Each encoding
 * has a row of 66 letter codes; an order list puts that row first and the other bytes after it in
 * ascending order, and a table sends a byte to the one of equal rank in the other encoding. The
 * tests check that such tables can be undone, compare the first rows with the system's iconv, and
 * trace single bytes through the rest.
 */
#include "encsniff/registry.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

namespace encsniff {
namespace {

TEST(registry, every_table_is_a_permutation_undone_by_the_reverse_table) {
  for (int from = 0; from < encoding_count; ++from)
    for (int to = 0; to < encoding_count; ++to) {
      const recode_table there = make_table(from, to), back = make_table(to, from);
      std::set<int> images(there.begin(), there.end());
      // 256 different images from 256 bytes mean that no two bytes fall together, which is what
      // lets a reverse table exist.
      ASSERT_EQ(images.size(), 256u) << from << " -> " << to;
      for (int byte = 0; byte < 256; ++byte) {
        ASSERT_EQ(back[there[byte]], byte) << from << " -> " << to << " byte " << byte;
        // NUL, TAB, LF, CR and Ctrl-Z among them: no row uses these bytes.
        if (byte <= 0x21 || from == to) {
          ASSERT_EQ(there[byte], byte) << from << " -> " << to;
        }
      }
    }
}

TEST(registry, rows_hold_sixty_six_distinct_codes_above_the_controls) {
  for (const encoding& entry : registry) {
    const std::set<int> codes(entry.letters.begin(), entry.letters.end());
    EXPECT_EQ(codes.size(), 66u) << entry.name;
    // The set is sorted, so its first element is the lowest letter code. With letters kept above
    // 0x21, the bytes up to there have the same rank in every encoding and so stay put.
    EXPECT_GT(*codes.begin(), 0x21) << entry.name;
  }
}

// The system's converter is an independent record of the standard code pages.
std::string standard_bytes(const char* code_page, const std::string& utf8) {
  // A code page the system's converter does not know gives an empty string, which the caller's
  // size check turns into a failure, not a skipped page.
  iconv_t converter = iconv_open(code_page, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  // The UTF-8 length is room enough: a Russian letter takes two bytes there and one in these code
  // pages.
  std::string out(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  char* put = out.data();
  std::size_t in_left = utf8.size(), out_left = out.size();
  const std::size_t result = iconv(converter, &in, &in_left, &put, &out_left);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return {};
  // iconv lowers out_left by what it wrote: of 132 bytes, 66 stay free, so 66 are kept.
  out.resize(out.size() - out_left);
  return out;
}

TEST(registry, letter_rows_of_the_first_five_are_the_standard_code_pages) {
  const std::string alphabet = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  // The order must follow the registry's, as one index picks both the page and the row.
  const char* code_pages[] = {"CP866", "CP1251", "KOI8-R", "ISO-8859-5", "CP10007"};
  for (int index = 0; index < guess_candidate_count; ++index) {
    const std::string expected = standard_bytes(code_pages[index], alphabet);
    ASSERT_EQ(expected.size(), 66u) << code_pages[index];
    const letter_row& row = registry[index].letters;
    EXPECT_EQ(std::string(row.begin(), row.end()), expected) << code_pages[index];
  }
}

TEST(registry, rows_given_by_rule) {
  const letter_row& osn = registry[5].letters;
  EXPECT_EQ(osn[0], 0xD0);   // а
  EXPECT_EQ(osn[6], 0xF1);   // ё
  // ё stands outside the run of codes, so я is 31 places after а, not 32: 0xD0 + 31 = 0xEF.
  EXPECT_EQ(osn[32], 0xEF);  // я
  EXPECT_EQ(osn[33], 0xB0);  // А
  EXPECT_EQ(osn[39], 0xF0);  // Ё
  const letter_row& sort = registry[7].letters;
  EXPECT_EQ(sort[33], 0x80);  // А
  EXPECT_EQ(sort[39], 0x86);  // Ё in its alphabetical place
  EXPECT_EQ(sort[65], 0xA0);  // Я
  EXPECT_EQ(sort[0], 0xA1);   // а
  EXPECT_EQ(sort[32], 0xC1);  // я
}

TEST(registry, examples_of_recoding) {
  struct example {
    int from, to, byte, expected;
  };
  const int cp866 = 0, koi8r = 2, mac = 4, alt_fido = 8;
  // Ranks explain the odd pairs. 0xC4 follows 128 ASCII codes and the 20 from 0xB0 to 0xC3, so it
  // is non-letter 148, which is 0x94 in koi8-r. In alt_fido 0x48 is a letter, so Latin H moves to
  // 0x49; 0x70 is one as well, so 0x6F moves by two.
  const example examples[] = {
      {cp866, koi8r, 0x80, 0xE1},  // А
      {cp866, koi8r, 0xA0, 0xC1},  // а
      {cp866, koi8r, 0x41, 0x41},  // Latin A stays
      {cp866, koi8r, 0xF1, 0xA3},  // ё
      {cp866, koi8r, 0xC4, 0x94},  // a box-drawing line goes by rank, not by look
      {mac, cp866, 0xDF, 0xEF},    // я
      {cp866, alt_fido, 0x8D, 0x48},  // Н
      {cp866, alt_fido, 0xE0, 0x70},  // р
      {cp866, alt_fido, 0x48, 0x49},  // Latin H moves up
      {cp866, alt_fido, 0x6E, 0x6F},
      {cp866, alt_fido, 0x6F, 0x71},
      {cp866, alt_fido, 0x7D, 0x7F},
      {cp866, alt_fido, 0x7E, 0x8D},
      {cp866, alt_fido, 0x7F, 0xB0},
  };
  for (const example& e : examples)
    EXPECT_EQ(make_table(e.from, e.to)[e.byte], e.expected)
        << encoding_name(e.from) << " -> " << encoding_name(e.to) << " byte " << e.byte;
  // Among the first eight encodings ASCII never moves.
  for (int from = 0; from < 8; ++from)
    for (int to = 0; to < 8; ++to)
      for (int byte = 0; byte < 0x80; ++byte) {
        ASSERT_EQ(make_table(from, to)[byte], byte);
      }
}

TEST(registry, order_list_is_the_row_then_the_rest_ascending) {
  const order_list order = make_order(2);
  EXPECT_EQ(order[0], 0xC1);   // koi8-r а
  EXPECT_EQ(order[66], 0x00);
  // The koi8-r letters fill 0xC0 to 0xFF, which leaves 0xBF as the last of the 190 others.
  EXPECT_EQ(order[255], 0xBF);  // the highest non-letter
}

TEST(registry, switch_letters_and_names) {
  EXPECT_EQ(encoding_of_letter('K'), 2);
  EXPECT_EQ(encoding_of_letter('m'), 4);
  EXPECT_EQ(encoding_of_letter('x'), std::nullopt);
  EXPECT_EQ(encoding_name(13), "ascii");
  EXPECT_EQ(switch_letter(3), 'i');
  // An encoding without a switch letter gives NUL.
  EXPECT_EQ(switch_letter(5), '\0');
}

}  // namespace
}  // namespace encsniff
