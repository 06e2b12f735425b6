// The user table's parser on the forms and mistakes a hand-written table
// holds, and its load through the table slot from real files.
#include "recoder/core/user_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/runtime/cp866.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/recoder_test_support.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/tables.h"
#include "recoder/core/text_file.h"

using recoder::byte_table;
using recoder::failure;
using recoder::failure_box;
using recoder::identity_table;
using recoder::user_table_parse;

namespace {

// The sample table of the help page.
const std::string help_sample{
    "# Эта таблица пеpекодиpует \"!\" в \".\", а все цифpы - в нули\r\n"
    "\"!\" - '.'   * ! =-> .\r\n"
    "o61 - $30   * 1 =-> 0\r\n"
    "50-48 51-48 52-48 53-48 54-48 55-48 56-48 57-48\r\n"
    "# Вот и вся таблица...\r\n"_cp866};

// Hands over the text as one span, so no block boundary falls inside it. The length comes from
// size(), so a zero byte in the text is parsed like the others. The span borrows the string's
// bytes, which outlive the call.
user_table_parse parse(const std::string& text) {
  return recoder::parse_user_table(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Starts from the identity and overwrites the named sources: {{65, 66}} gives 66 at index 65 and
// leaves the other 255 bytes as they are. Keys index the table directly, so they must stay within
// 0..255.
byte_table with(const std::map<int, int>& pairs) {
  byte_table table = identity_table();
  for (const auto& [from, to] : pairs) table[from] = static_cast<std::uint8_t>(to);
  return table;
}

}  // namespace

TEST(user_table, tables_that_load) {
  struct row {
    const char* what;
    std::string text;
    std::map<int, int> pairs;
  };
  // A prefix covers just its own number: in $43-O104 the source is hexadecimal 0x43 and the result
  // octal 104 = 64 + 4 = 68; in o105-106 the source is 64 + 5 = 69 and 106 stays decimal. The
  // literal after \x1A is split because the escape would otherwise take the digits 73 as its own.
  const row rows[] = {
      {"the help page's sample", help_sample,
       {{0x21, 0x2E}, {0x31, 0x30}, {0x32, 0x30}, {0x33, 0x30}, {0x34, 0x30}, {0x35, 0x30}, {0x36, 0x30},
        {0x37, 0x30}, {0x38, 0x30}, {0x39, 0x30}}},
      {"a pair as the last bytes", "65-66", {{65, 66}}},
      {"blanks after a prefix, blanks around the minus", "$ 41 -\th 42", {{0x41, 0x42}}},
      {"every prefix, upper and lower case", "H41-h42 $43-O104 o105-106", {{0x41, 0x42}, {0x43, 68}, {69, 106}}},
      {"a sign after a prefix", "$+41-66 H-0-67", {{0x41, 66}, {0, 67}}},
      {"leading zeros", "000000000065-0066", {{65, 66}}},
      {"255 is the largest code", "255-$FF 0-$ff", {{255, 255}, {0, 255}}},
      {"quoted bytes of every kind", "'\"'-\"'\" ' '-'#' '*'-'-' '\n'-10", {{'"', '\''}, {' ', '#'}, {'*', '-'}, {10, 10}}},
      {"the last pair of a source wins", "65-66\n65-67", {{65, 67}}},
      {"separators between pairs", "65-66,67-68;69-70\t71-72 \x1A" "73-74", {{65, 66}, {67, 68}, {69, 70}, {71, 72}, {73, 74}}},
      {"UNIX, DOS and lone CR line ends", "65-66\n67-68\r\n69-70\r71-72", {{65, 66}, {67, 68}, {69, 70}, {71, 72}}},
      {"a final 0x1A", "65-66\r\n\x1A", {{65, 66}}},
      {"a comment after a pair defines nothing more", "65-66 * 67-68 # 69-70\n71-72", {{65, 66}, {71, 72}}},
  };
  for (const row& r : rows) {
    const user_table_parse got = parse(r.text);
    // Line numbers start at 1, which leaves 0 free to mean no error. The loaded flag is checked
    // apart from it, because a text without pairs has no error either.
    EXPECT_EQ(got.error_line, 0) << r.what;
    EXPECT_TRUE(got.loaded) << r.what;
    // Comparing the whole table also catches a pair that changed a byte it did not name.
    EXPECT_EQ(got.table, with(r.pairs)) << r.what;
  }
}

// Comments, blanks and separators alone are legal but define nothing, so the parse ends without an
// error and without a loaded table. A load reports such a comment file as nothing_to_do rather
// than table_error.
TEST(user_table, tables_that_name_no_pair) {
  for (const std::string text : {"", "* 65-66 whatever follows", "# only\r\n# comments\r\n", " \t,;\x1A\r\n"}) {
    const user_table_parse got = parse(text);
    EXPECT_EQ(got.error_line, 0) << text;
    EXPECT_FALSE(got.loaded) << text;
    EXPECT_EQ(got.table, identity_table()) << text;
  }
}

TEST(user_table, syntax_errors_report_their_line) {
  struct row {
    const char* what;
    std::string text;
    std::int64_t line;
  };
  // The expected line is one plus the line feeds read before the mistake. In the first row two
  // line feeds precede the dangling 65-, hence 3; a line end that itself breaks a pair still
  // belongs to the line it ends, hence 1. The last row gives its length, 5 + 2 + 2 = 9, because a
  // zero byte would otherwise end the string early.
  const row rows[] = {
      {"a dangling minus at the end", "65-66\n\n65-", 3},
      {"a dangling minus before blanks", "65 - \t", 1},
      {"256", "65-256", 1},
      {"a negative decimal source", "-5-6", 1},
      {"a plus before a decimal result", "65-+66", 1},
      {"a minus after a prefix", "$-41-65", 1},
      {"a prefix without digits", "65-66\n$-1", 2},
      {"a digit outside the base", "o8-1", 1},
      {"a huge number", "99999999999-1", 1},
      {"a line end between the codes", "65\n-66", 1},
      {"a line end after the minus", "65-\n66", 1},
      {"a comment inside a pair", "65-#66", 1},
      {"a comment mark as a prefix", "65-66 67-*", 1},
      {"a letter after a pair", "65-66x", 1},
      {"quotes that do not match", "'a\"-1", 1},
      {"two bytes between quotes", "'ab'-1", 1},
      {"an unclosed quote at the end", "'", 1},
      {"a quoted line feed counts a line", "'\n'-65 x", 2},
      {"a binary byte", std::string("65-66\r\n\0\x01", 9), 2},
  };
  for (const row& r : rows) {
    const user_table_parse got = parse(r.text);
    EXPECT_EQ(got.error_line, r.line) << r.what;
    EXPECT_FALSE(got.loaded) << r.what;
    // Several rows hold a good 65-66 before the mistake; that pair must not survive in the result.
    EXPECT_EQ(got.table, identity_table()) << r.what << ": a failed table is the identity";
  }
}

TEST(user_table, lines_are_counted_past_65535) {
  const std::string text = "65-66\n" + std::string(69999, '\n') + "67-";
  EXPECT_EQ(parse(text).error_line, 70001);
}

TEST(user_table, blocks_of_one_byte_parse_as_one_block) {
  const std::string text = help_sample + "'\n'-$0A\r\n1-";
  for (const std::string& t : {help_sample, text}) {
    std::size_t at = 0;
    // Yields the next byte at each call, then an empty span, which tells the parser that the input
    // has ended. The position is captured by reference and declared inside the loop, so each text
    // starts again from its first byte.
    const auto one_byte = [&]() -> std::span<const std::uint8_t> {
      if (at == t.size()) return {};
      return {reinterpret_cast<const std::uint8_t*>(t.data()) + at++, 1};
    };
    const user_table_parse whole = parse(t), bytes = recoder::parse_user_table(one_byte);
    EXPECT_EQ(bytes.table, whole.table);
    EXPECT_EQ(bytes.error_line, whole.error_line);
    EXPECT_EQ(bytes.loaded, whole.loaded);
  }
}

// A suite name of its own is needed because GoogleTest does not let TEST and TEST_F share one
// suite.
class user_table_file : public recoder_dir {};

TEST_F(user_table_file, each_outcome_of_a_load) {
  // Leaves a stale flag and a stale entry behind. The sample does not name byte 1, so the table
  // can equal a fresh parse below only if the load began from the identity.
  recoder::state().user_table_loaded = true;
  recoder::state().user_table[1] = 2;
  put("TABLE.TBL", help_sample);
  EXPECT_EQ(recoder::read_user_table("TABLE.TBL"), std::nullopt);
  EXPECT_TRUE(recoder::state().user_table_loaded);
  EXPECT_EQ(recoder::state().user_table, parse(help_sample).table);
  EXPECT_FALSE(slot(recoder::table_slot).open);

  struct row {
    const char* what;
    std::string content;
    failure expected;
  };
  // An empty file counts as not found, while a file of comments was read and had nothing to offer.
  // Failures of syntax also carry the line: 67-x stands after one line feed, so 2. The binary
  // literal is split after \x7F because E and F are hexadecimal digits the escape would absorb.
  const row rows[] = {
      {"empty", "", {failure_box::not_found, "TABLE.TBL"}},
      {"comments only", "# nothing\r\n", {failure_box::nothing_to_do}},
      {"a syntax error", "65-66\r\n67-x\r\n", {failure_box::table_error, "TABLE.TBL", {}, 2}},
      {"a binary file", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), {failure_box::table_error, "TABLE.TBL", {}, 1}},
  };
  for (const row& r : rows) {
    // Each load starts from the identity: the good table loaded before is gone.
    ASSERT_EQ(recoder::read_user_table("TABLE.TBL"), std::nullopt);
    put("TABLE.TBL", r.content);
    EXPECT_EQ(recoder::read_user_table("TABLE.TBL"), r.expected) << r.what;
    EXPECT_FALSE(recoder::state().user_table_loaded) << r.what;
    EXPECT_EQ(recoder::state().user_table, identity_table()) << r.what;
    EXPECT_FALSE(slot(recoder::table_slot).open) << r.what;
    // Puts the good table back, since the next round begins by loading it successfully.
    put("TABLE.TBL", help_sample);
  }
  EXPECT_EQ(recoder::read_user_table("MISSING.TBL"), (failure{failure_box::not_found, "MISSING.TBL"}));
}

TEST_F(user_table_file, a_table_larger_than_the_slot_buffer_reads_across_its_blocks) {
  // A pair straddles each block boundary of the table slot.
  std::string text;
  while (text.size() < 3 * recoder::table_buffer_size) text += "# filler filler\r\n$41 - 'B'\r\n";
  // A dangling minus on the last line shows that the reading got to the end of the file.
  text += "67-\n";
  put("BIG.TBL", text);
  // The mistake is on the line closed by the last line feed, so its number equals the count of
  // line feeds.
  const std::int64_t lines = static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_EQ(recoder::read_user_table("BIG.TBL"), (failure{failure_box::table_error, "BIG.TBL", {}, lines}));
  // Cuts exactly the four bytes of the broken line, 67- and its line feed, and leaves the good
  // pairs.
  text.resize(text.size() - 4);
  put("BIG.TBL", text);
  EXPECT_EQ(recoder::read_user_table("BIG.TBL"), std::nullopt);
  EXPECT_EQ(recoder::state().user_table, with({{0x41, 'B'}}));
}

TEST_F(user_table_file, ten_megabytes_of_comments_name_nothing) {
  std::string text;
  while (text.size() < (10u << 20)) text += "* a comment line of the kind a long table holds\r\n";
  put("NOTES.TBL", text);
  EXPECT_EQ(recoder::read_user_table("NOTES.TBL"), (failure{failure_box::nothing_to_do}));
}

TEST(user_table, the_shipped_koi8_r_table_agrees_with_the_built_in_letters) {
  // Found from this source file's own path, so the tables directory must stay beside core.
  const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "../tables/KOI2ALT.TBL";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const user_table_parse got = parse(text);
  ASSERT_EQ(got.error_line, 0);
  ASSERT_TRUE(got.loaded);
  const byte_table koi_to_alt = recoder::built_in_table(4);
  // Compares 128 + 64 = 192 bytes. The range 0x80..0xBF is left out here; four of its bytes are
  // checked by value below.
  for (int b = 0; b < 256; ++b)
    if (b < 0x80 || b >= 0xC0) {
      EXPECT_EQ(got.table[b], koi_to_alt[b]) << "byte " << b;
    }
  EXPECT_EQ(got.table[0xB3], 0xF0);  // Ё
  EXPECT_EQ(got.table[0xA3], 0xF1);  // ё
  EXPECT_EQ(got.table[0x80], 0xC4);  // ─
  EXPECT_EQ(got.table[0xBE], 0xCE);  // ╬
  // Apart from the eight signs Alt lacks, no two bytes come out alike.
  std::set<int> results;
  // The set drops duplicates. With eight of the 128 upper bytes sent below 0x80 and skipped, 120
  // results remain just when no two of the others collide.
  for (int b = 0x80; b < 0x100; ++b)
    if (got.table[b] >= 0x80) results.insert(got.table[b]);
  EXPECT_EQ(results.size(), 128u - 8u);
}

TEST_F(user_table_file, the_user_mode_then_recodes_through_the_loaded_table) {
  put("TABLE.TBL", help_sample);
  ASSERT_EQ(recoder::read_user_table("TABLE.TBL"), std::nullopt);
  put("NOTE.TXT", "Call 112 now!");
  ASSERT_EQ(recoder::load_text_slot("NOTE.TXT"), std::nullopt);
  // The pass receives nothing but callbacks, so the text, the mode and the table have to be in the
  // shared state before it runs.
  recoder::state().work_mode = recoder::work_kind::recode_mode;
  recoder::state().code_mode = recoder::user_mode;
  recoder::state().table_state = recoder::state_for_mode(recoder::user_mode);
  EXPECT_EQ(recoder::run_recoding_pass({[] {}, [](const failure&) {}}), std::nullopt);
  // The three digits become zeros and the exclamation mark a full stop; letters and blanks, which
  // the sample does not name, pass unchanged.
  EXPECT_EQ(contents("NOTE.u_c"), "Call 000 now.");
}
