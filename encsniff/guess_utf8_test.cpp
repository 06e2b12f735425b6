// The warning for Cyrillic UTF-8 input: when the check says so, and what a
// run then shows and writes. The prose texts are one paragraph of Russian
// prose converted into each encoding by an outside converter.
#include "encsniff/guess_utf8.h"

#include "encsniff/internal/guess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "encsniff/encsniff_test_support.h"
#include "encsniff/program.h"
#include "encsniff/registry.h"
#include "platform/runtime/cp866.h"

namespace encsniff {
namespace {

namespace fs = std::filesystem;

const fs::path prose_dir = fs::path(__FILE__).parent_path() / "testdata";

std::string prose(std::string_view encoding) { return read_bytes(prose_dir / ("prose." + std::string(encoding) + ".txt")); }

bool looks_like_utf8_cyrillic(std::string_view text) {
  guesser scores;
  scores.score_block(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return scores.looks_like_utf8_cyrillic();
}

std::string every_byte_value() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(Utf8Check, CyrillicUtf8AndNothingElse) {
  struct example {
    const char* what;
    std::string text;
    bool warns;
  };
  const std::string russian = prose("utf-8");
  const example examples[] = {
      {"Russian prose in UTF-8", russian, true},
      {"with dashes and quotes of three bytes", "«Ну — что?» — спросил он.", true},
      {"Ukrainian letters are in the block too", "Ґанок, їжак, єнот, і все.", true},
      {"prose in cp1251", prose("cp1251"), false},
      {"prose in koi8-r", prose("koi8-r"), false},
      {"prose in cp866", prose("cp866"), false},
      {"prose in iso8859-5", prose("iso8859-5"), false},
      {"prose in mac", prose("mac"), false},
      {"plain ASCII", "Dear John,\nsee you on Monday.\n", false},
      {"empty", "", false},
      {"binary data", every_byte_value() + every_byte_value(), false},
      {"UTF-8 with few Cyrillic letters", "中文 text, 日本語 and one word: да", false},
      {"UTF-8 Latin letters with accents", "Grüße aus Köln, señor!", false},
      {"cut inside its last letter", russian.substr(0, russian.rfind("Б.")) + "\xD0", false},
      {"an overlong form", russian + "\xC0\xAF", false},
      {"an overlong three-byte form", russian + "\xE0\x80\xAF", false},
      {"an encoded surrogate", russian + "\xED\xA0\x80", false},
      {"past U+10FFFF", russian + "\xF4\x90\x80\x80", false},
      {"a stray continuation byte", "\x80" + russian, false},
  };
  for (const example& e : examples) EXPECT_EQ(looks_like_utf8_cyrillic(e.text), e.warns) << e.what;
}

// The input comes in blocks of any size, cut anywhere inside a sequence.
TEST(Utf8Check, BlockBoundariesDoNotMatter) {
  const std::string texts[] = {"Привет — мир! 😀 Ёлка.", prose("utf-8"), "Привет\xE2\x80"};
  for (const std::string& text : texts) {
    const bool whole = looks_like_utf8_cyrillic(text);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      guesser scores;
      scores.score_block(bytes, cut);
      scores.score_block(bytes + cut, text.size() - cut);
      EXPECT_EQ(scores.looks_like_utf8_cyrillic(), whole) << "cut at " << cut;
    }
    guesser by_byte;
    for (std::size_t i = 0; i < text.size(); ++i) by_byte.score_byte(bytes[i]);
    EXPECT_EQ(by_byte.looks_like_utf8_cyrillic(), whole);
  }
}

// Whole runs in this process, named files in a fresh directory, the error
// stream and standard output captured.
class Utf8Warning : public fresh_directory {
 protected:
  struct outcome {
    int code;
    std::string err, written;
  };

  // Converts `input` with the switches given; the output is a named file.
  outcome convert(std::vector<std::string_view> switches, const std::string& input) {
    const std::string in = (dir_ / "in.txt").string(), out = (dir_ / "out.txt").string();
    write("in.txt", input);
    switches.push_back(in);
    switches.push_back(out);
    ::testing::internal::CaptureStderr();
    const int code = run_encsniff("encsniff", switches);
    const std::string err = ::testing::internal::GetCapturedStderr();
    return {code, err, read("out.txt")};
  }
};

const std::string russian_warning(
    "Внимание: входной файл похож на текст в UTF-8, а UTF-8 не входит в число\n"
    "кодировок программы. На выходе взаимно однозначное преобразование его байтов,\n"
    "как если бы он был в кодировке iso8859-5, и его можно преобразовать обратно.\n"
    "Для текстов в UTF-8 пользуйтесь iconv -f utf-8.\n"_cp866);

TEST_F(Utf8Warning, FollowsTheGuessInTheRunsLanguageUnlessSilent) {
  const std::string input = prose("utf-8");
  const outcome russian = convert({"-k"}, input);
  EXPECT_EQ(russian.code, 0);
  EXPECT_EQ(russian.err,
            std::string("Угадана входная кодировка iso8859-5\nВыходная кодировка koi8-r\n"_cp866) + russian_warning);

  const outcome english = convert({"-e", "-k"}, input);
  EXPECT_EQ(english.code, 0);
  EXPECT_EQ(english.err,
            "Guessed input encoding: iso8859-5\n"
            "Output encoding: koi8-r\n"
            "Warning: the input looks like UTF-8 text, and UTF-8 is not among the\n"
            "encodings of this program. The output is the one-to-one conversion of its\n"
            "bytes as if the input were iso8859-5, and it can be converted back.\n"
            "For UTF-8 text use iconv -f utf-8.\n");

  const outcome silent = convert({"-s", "-k"}, input);
  EXPECT_EQ(silent.code, 0);
  EXPECT_EQ(silent.err, "");

  // The warning changes nothing in what is written: the guessed encoding's
  // one-to-one table over every byte.
  const recode_table table = make_table(iso8859_5_index, koi8r_index);
  std::string expected = input;
  for (char& byte : expected) byte = static_cast<char>(table[static_cast<std::uint8_t>(byte)]);
  EXPECT_EQ(russian.written, expected);
  EXPECT_EQ(english.written, expected);
  EXPECT_EQ(silent.written, expected);
}

TEST_F(Utf8Warning, NeverForOtherInputNorForAForcedEncoding) {
  struct example {
    std::vector<std::string_view> switches;
    std::string input;
    std::string err;
  };
  const example examples[] = {
      {{"-e", "-k"}, prose("cp1251"), "Guessed input encoding: cp1251\nOutput encoding: koi8-r\n"},
      {{"-e", "-k"}, prose("koi8-r"), "Guessed input encoding: koi8-r\nOutput encoding: koi8-r\n"},
      {{"-e", "-k"}, prose("cp866"), "Guessed input encoding: cp866\nOutput encoding: koi8-r\n"},
      {{"-e", "-k"}, prose("iso8859-5"), "Guessed input encoding: iso8859-5\nOutput encoding: koi8-r\n"},
      {{"-e", "-k"}, prose("mac"), "Guessed input encoding: mac\nOutput encoding: koi8-r\n"},
      {{"-e", "-k"}, every_byte_value(), "Guessed input encoding: cp1251\nOutput encoding: koi8-r\n"},
      {{"-e", "-k"}, "Dear John,\nsee you on Monday.\n", "Guessed input encoding: cp866\nOutput encoding: koi8-r\n"},
      {{"-e", "+w", "-k"}, prose("utf-8"), "Forced input encoding: cp1251\nOutput encoding: koi8-r\n"},
  };
  for (const example& e : examples) {
    const outcome result = convert(e.switches, e.input);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, e.err);
  }
}

TEST_F(Utf8Warning, TheFullHelpMentionsItInBothLanguages) {
  for (const std::vector<std::string_view>& switches : {std::vector<std::string_view>{"-H"}, {"-e", "-H"}}) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_encsniff("encsniff", switches), 0);
    const std::string help = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("UTF-8"), std::string::npos) << switches.size();
    EXPECT_NE(help.find("iconv -f utf-8"), std::string::npos) << switches.size();
  }
}

}  // namespace
}  // namespace encsniff
