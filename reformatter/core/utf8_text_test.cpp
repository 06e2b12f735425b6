// A UTF-8 text against its CP866 twin: every operation on the UTF-8 form
// gives, byte for byte, the UTF-8 form of what it gives on the CP866 form;
// characters CP866 lacks pass every operation as they are.
#include "reformatter/core/internal/utf8_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/cp866.h"
#include "reformatter/core/echo_slicer.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/operations_test_support.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/reflow_job.h"
#include "reformatter/core/win_converter.h"

namespace reformatter {
namespace {

// The reference conversion: the C library's CP866, as iconv -f cp866 -t
// utf-8 gives it.
std::string utf8_of(std::string_view cp866_bytes) {
  iconv_t convert = iconv_open("UTF-8", "CP866");
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
  std::string out(cp866_bytes.size() * 3, '\0');
  char* in = const_cast<char*>(cp866_bytes.data());
  std::size_t in_left = cp866_bytes.size(), out_left = out.size();
  char* at = out.data();
  EXPECT_NE(iconv(convert, &in, &in_left, &at, &out_left), static_cast<std::size_t>(-1));
  iconv_close(convert);
  out.resize(out.size() - out_left);
  return out;
}

struct operation {
  const char* name;
  void (*run)();
  bool normal_mode;
};

const operation operations[] = {
    {"split", rewrite_directly<reflow_job, &reflow_job::split_lines>, true},
    {"merge", rewrite_directly<reflow_job, &reflow_job::merge_paragraphs>, false},
    {"reflow", rewrite_directly<reflow_job, &reflow_job::reflow_paragraphs>, true},
    {"add-empty", rewrite_directly<paragraph_spacer, &paragraph_spacer::run>, true},
    {"remove-empty", rewrite_directly<empty_line_filter, &empty_line_filter::remove_empty_lines>, true},
    {"collapse-empty", rewrite_directly<empty_line_filter, &empty_line_filter::collapse_empty_lines>, true},
    {"translit", rewrite_directly<koi_converter, &koi_converter::transliterate>, false},
    {"html", rewrite_directly<win_converter, &win_converter::html_to_text>, true},
    {"slice", slice_directly, true},
};

// Every file the operation left but the backup, which holds the input.
std::map<std::string, std::string> run(const scratch_directory& dir, const operation& op, std::string_view text) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
  dir.work_on("TEXT.TXT", text);
  state().normal_mode = op.normal_mode;
  op.run();
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename() != "TEXT.BAK")
      files[entry.path().filename().string()] = dir.read(entry.path().filename().string());
  return files;
}

std::string with_crlf(std::string_view lf_text) {
  std::string text;
  for (const char c : lf_text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

// Words of CP866 letters, Latin and pseudographics, with the characters the
// rules look at: dashes, hyphens, sentence ends, brackets, markup, tabs,
// numerals, chapter words, Golded labels, and now and then any byte at all.
std::string random_cp866_text(std::mt19937& random, std::size_t size) {
  const std::string_view pieces[] = {" ",        " ",           " ",
                                     "  ",       "\n",          "\n",
                                     "\n\n",     "-",           "- ",
                                     ".",        "!",           "?",
                                     ":",        ")",           "\"",
                                     "[",        "<b>",         "&nbsp;",
                                     "&amp ",    "\t",          "\f",
                                     "I",        "XII",         "12",
                                     "*",        "Глава"_cp866, "ЧАСТЬ"_cp866,
                                     " Msg  : ", " From : ",    "\xC4 [",
                                     "Н"_cp866,  "\x10",        "пере-\n"_cp866,
                                     "Ё"_cp866};
  std::string text;
  while (text.size() < size) {
    const unsigned pick = random() % 100;
    if (pick < 55) {
      const std::size_t length = 1 + random() % 12;
      for (std::size_t i = 0; i < length; ++i) {
        const unsigned kind = random() % 10;
        text += kind < 5   ? static_cast<char>(0xA0 + random() % 16 + (random() % 2) * 0x40)
                : kind < 7 ? static_cast<char>(0x80 + random() % 32)
                : kind < 9 ? static_cast<char>('a' + random() % 26)
                           : static_cast<char>(0xB0 + random() % 48);
      }
    } else if (pick < 97) {
      text += pieces[random() % std::size(pieces)];
    } else {
      const char any = static_cast<char>(random() % 256);
      if (any != '\r' && any != text_file::ctrl_z) text += any;
    }
  }
  return text;
}

std::vector<std::string> corpus_texts() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(OPERATIONS_CORPUS)) {
    const std::string bytes = test_support::read_bytes(entry.path());
    // The fuzz target's first byte picks the operation.
    if (!bytes.empty()) texts.push_back(bytes.substr(1));
  }
  std::mt19937 random(866);
  for (int i = 0; i < 30; ++i) texts.push_back(random_cp866_text(random, 200 + random() % 3000));
  // Past the first block, the paragraph buffer and the slicer's limits.
  texts.push_back(random_cp866_text(random, 150000));
  // Lines past the 255 characters a line holds, in words and in one run.
  std::string long_lines;
  for (int i = 0; i < 120; ++i) long_lines += "слово "_cp866;
  long_lines += "\n" + std::string(600, "ж"_cp866[0]) + "\n";
  texts.push_back(long_lines);
  return texts;
}

class utf8_text : public ::testing::Test {
 protected:
  void SetUp() override { state() = program_state{}; }
  scratch_directory dir;
};

TEST_F(utf8_text, every_operation_gives_the_utf8_form_of_its_cp866_result) {
  for (const std::string& lf_text : corpus_texts()) {
    for (const std::string& cp866 : {lf_text, with_crlf(lf_text)}) {
      const std::string utf8 = utf8_of(cp866);
      for (const operation& op : operations) {
        SCOPED_TRACE(std::string(op.name) + " on " + std::to_string(cp866.size()) + " bytes");
        // Read as CP866 even where its bytes happen to be UTF-8.
        state().forced_encoding = text_encoding::cp866;
        auto expected = run(dir, op, cp866);
        for (auto& [name, bytes] : expected) bytes = utf8_of(bytes);
        state().forced_encoding.reset();
        auto got = run(dir, op, utf8);
        // The Latin H for the Cyrillic Н is for CP866 mail alone.
        if (std::string_view(op.name) == "slice")
          for (auto& [name, bytes] : got)
            if (name != "TEXT.TXT")
              for (std::size_t at; (at = bytes.find("Н")) != std::string::npos;) bytes.replace(at, 2, "H");
        ASSERT_EQ(got, expected);
      }
    }
  }
}

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string_view::npos; at += what.size()) ++count;
  return count;
}

TEST_F(utf8_text, characters_cp866_lacks_pass_every_operation) {
  const std::string text =
      "«Ёлка» — сказала она… і ґ €\n"
      "Другая строка, в конце кон-\n"
      "цов длинная: «кавычки» и тире — и еще «кавычки» и тире — и снова € і ґ … конец.\n";
  for (const operation& op : operations) {
    SCOPED_TRACE(op.name);
    std::string all;
    auto files = run(dir, op, text);
    if (std::string_view(op.name) == "slice") files.erase("TEXT.TXT");
    for (const auto& [name, bytes] : files) {
      EXPECT_TRUE(looks_like_utf8(bytes, false)) << name;
      all += bytes;
    }
    for (const std::string_view lacking : {"«", "»", "—", "…", "і", "ґ", "€"})
      EXPECT_EQ(count_of(all, lacking), count_of(text, lacking)) << lacking;
  }
}

TEST_F(utf8_text, lines_are_counted_in_characters) {
  const auto output = [&](const char* op, std::string_view text) {
    for (const operation& o : operations)
      if (std::string_view(o.name) == op) return run(dir, o, text).at("TEXT.TXT");
    return std::string();
  };
  // 75 characters, 40 of them Cyrillic letters: one line, not cut.
  const std::string line75 = "слово слово слово слово слово слово слово слово abcdefghij abcdefghij abcde";
  ASSERT_EQ(line75.size(), 75u + 40u);
  EXPECT_EQ(output("split", line75 + "\n"), line75 + "\n");
  EXPECT_EQ(output("split", line75 + "f\n"),
            "слово слово слово слово слово слово слово слово abcdefghij abcdefghij\nabcdef\n");
  EXPECT_EQ(output("reflow", "Мы долго спорили, и в конце кон-\nцов решили.\n"),
            " Мы долго спорили, и в конце концов решили.\n");
  // « » are no small letters: a line of capitals between them is a heading.
  EXPECT_EQ(output("add-empty", "«ВОЙНА И МИР»\n"), "\n" + std::string(40 - 13 / 2, ' ') + "«ВОЙНА И МИР»\n\n");
}

TEST_F(utf8_text, echo_slicing_keeps_the_cyrillic_en) {
  const std::string text = "Новгород\nНиколай\n";
  EXPECT_EQ(run(dir, operations[8], text).at("TEXT.000"), text);
}

TEST_F(utf8_text, bytes_not_utf8_after_the_first_block_are_kept_and_counted) {
  std::string text;
  while (text.size() < (1u << 16)) text += "Строка русского текста.\n";
  text += "ошибка \xFF\xC0 и обрезанное \xD0\n";
  const std::string tail = text.substr(text.size() - 40);
  for (const operation& op : {operations[4], operations[5], operations[7]}) {
    SCOPED_TRACE(op.name);
    const std::string out = run(dir, op, text).at("TEXT.TXT");
    EXPECT_EQ(out.substr(out.size() - 40), tail);
    EXPECT_EQ(state().stray_bytes, 3u);
  }
}

TEST(utf8_recognition, the_first_block_decides) {
  const struct {
    std::string_view block;
    bool cut_at_end, utf8;
  } cases[] = {
      {"plain ASCII\n", false, false},
      {"текст\n", false, true},
      {"текст \xD1", true, true},    // cut where the first block ends
      {"текст \xD1", false, false},  // cut by the end of the text
      {"\xE0\x80\x80 overlong", false, false},
      {"\xED\xA0\x80 surrogate", false, false},
      {"\xF4\x90\x80\x80 past U+10FFFF", false, false},
      {"\x8D\xA5\xE2 CP866", false, false},
      {"😀", false, true},
  };
  for (const auto& c : cases) EXPECT_EQ(looks_like_utf8(c.block, c.cut_at_end), c.utf8) << c.block;
}

// Long runs go through the decoder's word step, a byte at a time through
// its general step alone: both must read any bytes alike, and the units
// must write back the bytes they came from.
TEST(utf8_decoding, whole_blocks_read_as_a_byte_at_a_time_does) {
  const std::string_view pieces[] = {"a",
                                     " ",
                                     "\n",
                                     "\xD0\xB0",
                                     "\xD1\x8F",
                                     "\xD0\x81",
                                     "\xC2\xAB",
                                     "\xDF\xBF",
                                     "\xE2\x80\x94",
                                     "\x80",
                                     "\xC0\x80",
                                     "\xC1\xBF",
                                     "\xD0",
                                     "\xD1 ",
                                     "\xF0\x9F\x98\x80",
                                     "\xED\xA0\x80",
                                     "\xFF",
                                     "\xD0\xD0"};
  std::mt19937 random(34);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const std::size_t count = random() % 40;
    for (std::size_t i = 0; i < count; ++i) {
      // Mostly letters and spaces, so that whole words of them come up.
      const std::size_t pick = random() % 4 ? random() % 5 : random() % std::size(pieces);
      bytes += pieces[pick];
    }
    utf8_decoder at_once, bytewise;
    const std::u32string whole(at_once.decode(bytes, true));
    std::u32string by_bytes;
    for (const char c : bytes) by_bytes += bytewise.decode({&c, 1}, false);
    by_bytes += bytewise.decode({}, true);
    ASSERT_EQ(whole, by_bytes) << bytes;
    EXPECT_EQ(at_once.stray_bytes(), bytewise.stray_bytes()) << bytes;
    std::string written;
    append_utf8(whole, written);
    ASSERT_EQ(written, bytes);
  }
}

TEST_F(utf8_text, the_forced_reading_wins_over_the_first_block) {
  // The CP866 bytes ╨Р are the UTF-8 of А.
  const std::string text = "\xD0\x90\n";
  EXPECT_EQ(run(dir, operations[6], text).at("TEXT.TXT"), "A\n");
  state().forced_encoding = text_encoding::cp866;
  EXPECT_EQ(run(dir, operations[6], text).at("TEXT.TXT"), "\xD0R\n");
  state().forced_encoding = text_encoding::utf8;
  EXPECT_EQ(run(dir, operations[6], "\x80\xA0\n").at("TEXT.TXT"), "\x80\xA0\n");
}

}  // namespace
}  // namespace reformatter
