/*
 * Checks the name rules by themselves, on literal names and without touching a disk. Tables pair
 * each input with its expected result and print the input on failure. Cyrillic DOS names are
 * written as code page 866 literals, while host names are plain strings.
 */
#include "platform/dos/names.h"

#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"

namespace names = dos::names;

TEST(dos_names, upper_case_covers_latin_and_cyrillic) {
  EXPECT_EQ(names::upper("abz09_~"), "ABZ09_~");
  EXPECT_EQ(names::upper("апрстяёўє"_cp866), "АПРСТЯЁЎЄ"_cp866);
  // Capitals must stay as they are, and so must a graphic byte that lies just past the first block
  // of small letters.
  EXPECT_EQ(names::upper("АЯЁ░"_cp866), "АЯЁ░"_cp866);
}

TEST(dos_names, host_names_that_fit_8_3_are_listed_in_upper_case) {
  struct row {
    const char* host;
    std::optional<std::string> dos;
  };
  // An empty result means that the name needs an alias. The rows sit at the limits: eight and
  // three bytes fit, nine or four do not.
  const row rows[] = {
      {"report.txt", "REPORT.TXT"},
      {"README", "README"},
      {"Отчёт.txt", std::string("ОТЧЁТ.TXT"_cp866)},
      {"12345678.123", "12345678.123"},
      {"123456789.txt", std::nullopt},
      {"a.text", std::nullopt},
      {"a.b.c", std::nullopt},
      {"my file.txt", std::nullopt},
      {"x+y.txt", std::nullopt},
      {".bashrc", std::nullopt},
      {"abc.", std::nullopt},
      {"中.txt", std::nullopt},
      {"\xff\xfe.txt", std::nullopt},
      {"☺.txt", std::nullopt},  // a PC glyph, but a control byte in a name
  };
  for (const auto& r : rows) EXPECT_EQ(names::short_form(r.host), r.dos) << r.host;
}

TEST(dos_names, aliases_are_built_from_the_host_name) {
  struct row {
    const char* host;
    std::uint32_t code;
    std::string alias;
  };
  // The codes are given by hand, so the digits are checked apart from the hash: 35 is the last
  // single digit, 36 carries into the next place, and alias_codes - 1 fills all five.
  const row rows[] = {
      {"Мой отчёт за май.txt", 0, std::string("МО~00000.TXT"_cp866)},
      {".bashrc", 35, "BA~0000Z"},
      {"archive.tar.gz", 36, "AR~00010.GZ"},
      {"a+b=c.html", names::alias_codes - 1, "A_~ZZZZZ.HTM"},
      {"中文.txt", 1, "__~00001.TXT"},
      {"   .txt", 3, "_~00003.TXT"},
  };
  for (const auto& r : rows) EXPECT_EQ(names::alias(names::stem_of(r.host), r.code), r.alias) << r.host;
}

// The code is part of the names of files written beside long-named texts, so
// it must not change between builds, machines or versions.
TEST(dos_names, the_code_a_host_name_asks_for_is_fixed_by_its_bytes) {
  const auto& stem = names::stem_of("Мой отчёт за май.txt");
  EXPECT_EQ(names::alias(stem, names::alias_code("Мой отчёт за май.txt")), "МО~P7SE2.TXT"_cp866);
  // The code comes from the raw bytes, so a change of case alone gives another one.
  EXPECT_NE(names::alias_code("Мой отчёт за май.txt"), names::alias_code("мой отчёт за май.txt"));
}

TEST(dos_names, lower_case_undoes_upper_case) {
  EXPECT_EQ(names::lower("ABZ09_~"), "abz09_~");
  EXPECT_EQ(names::lower("АПРСТЯЁЎЄ░"_cp866), "апрстяёўє░"_cp866);
}

TEST(dos_names, blanks_before_the_dot_and_at_the_end_do_not_count) {
  EXPECT_EQ(names::trimmed("A       .TXT  "), "A.TXT");
  EXPECT_EQ(names::trimmed("readme.   "), "readme");
  // A blank inside the name is kept, which is why short_form still has to refuse it.
  EXPECT_EQ(names::trimmed("my file.txt"), "my file.txt");
  EXPECT_EQ(names::trimmed(".."), "..");
}

TEST(dos_names, masks_match_the_dos_way) {
  struct row {
    const char* mask;
    const char* name;
    bool matches;
  };
  // "*." has a dot with nothing after it, so it takes only names without an extension, unlike "*".
  // "R*X.TXT" matches REPORT.TXT because the X after the star is ignored.
  const row rows[] = {
      {"*.*", "REPORT.TXT", true},   {"*.*", "README", true},       {"*.*", "..", true},
      {"*", "REPORT.TXT", true},     {"*", "README", true},         {"REP*", "REPORT.TXT", true},
      {"*.", "README", true},        {"*.", "REPORT.TXT", false},   {"*.txt", "REPORT.TXT", true},
      {"*.TXT", "REPORT.DOC", false}, {"REP?RT.*", "REPORT.TXT", true}, {"A?.TXT", "A.TXT", true},
      {"?.TXT", "AB.TXT", false},    {"README", "README.TXT", false}, {"R*X.TXT", "REPORT.TXT", true},
  };
  for (const auto& r : rows) EXPECT_EQ(names::mask(r.mask).matches(r.name), r.matches) << r.mask << " " << r.name;
}
