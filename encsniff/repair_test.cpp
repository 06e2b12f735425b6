// The repair: named chains undone from their garbled texts, texts garbled
// from some line on, right texts left alone, what a chain would lose, and
// the program's -r and -r -l.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "encsniff/encsniff_test_support.h"
#include "encsniff/program.h"
#include "encsniff/registry.h"
#include "encsniff/repair_search.h"
#include "encsniff/text_code.h"
#include "encsniff/text_repairer.h"

namespace encsniff {
namespace {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

// The prose files are looked up beside this source file, through the path the compiler was given
// for it.
const fs::path prose_dir = fs::path(__FILE__).parent_path() / "testdata";
std::string prose(std::string_view encoding) {
  return read_bytes(prose_dir / ("prose." + std::string(encoding) + ".txt"));
}

std::u32string characters(std::string_view utf8) {
  std::u32string text;
  std::size_t lost = 0;
  text_code::utf8().read({reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()}, text, lost);
  return text;
}

std::string in_encoding(std::u32string_view text, int encoding) {
  bytes out;
  std::size_t lost = 0;
  text_code_of(encoding).write(text, out, lost);
  // Fails the calling test when the encoding lacks one of the characters; otherwise the comparison
  // would run on bytes already damaged.
  EXPECT_EQ(lost, 0u);
  return {out.begin(), out.end()};
}

struct repair_outcome {
  std::string text;
  std::vector<std::string> stretches;
};

// Feeds the whole text as one block, then calls finish, which may add more bytes to the same
// buffer. The reports are read only after that, in the order write_out keeps in run.cpp, because a
// stretch can run to the very end of the text.
repair_outcome repaired(const std::string& text, int encoding) {
  text_repairer repairer(encoding);
  bytes out;
  repairer.repair(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), out);
  repairer.finish(out);
  std::vector<std::string> names;
  for (const chain_report& report : chain_reports(repairer.stretches(), repairer.whole(), encoding_name(encoding)))
    names.push_back(report.name);
  return {{out.begin(), out.end()}, names};
}

constexpr std::string_view original = "Привет, как дела? Всё хорошо, спасибо.";

TEST(repair, named_chains_are_undone) {
  struct example {
    std::string_view garbled;  // as the file's characters, in UTF-8 here
    int saved_as;
    std::string_view chain;
  };
  // П is D0 9F in UTF-8, which cp1251 shows as Рџ, cp866 as ╨Я, and Latin-1 as Ð and the control
  // character U+009F, hence the escapes. Between two one-byte encodings a letter stays one letter:
  // П is CF in cp1251, which KOI8-R shows as о.
  const example examples[] = {
      {"РџСЂРёРІРµС‚, РєР°Рє РґРµР»Р°? Р’СЃС‘ С…РѕСЂРѕС€Рѕ, СЃРїР°СЃРёР±Рѕ.", utf8_index,
       "utf-8 read as cp1251, then saved as utf-8"},
      {"оПХБЕР, ЙЮЙ ДЕКЮ? бЯ╦ УНПНЬН, ЯОЮЯХАН.", utf8_index, "cp1251 read as koi8-r, then saved as utf-8"},
      {"рТЙЧЕФ, ЛБЛ ДЕМБ? чУЈ ИПТПЫП, УРБУЙВП.", cp1251_index, "koi8-r read as cp1251, then saved as cp1251"},
      {"╨Я╤А╨╕╨▓╨╡╤В, ╨║╨░╨║ ╨┤╨╡╨╗╨░? ╨Т╤Б╤С ╤Е╨╛╤А╨╛╤И╨╛, ╤Б╨┐╨░╤Б╨╕╨▒╨╛.", utf8_index,
       "utf-8 read as cp866, then saved as utf-8"},
      {"Ð\u009fÑ\u0080Ð¸Ð²ÐµÑ\u0082, ÐºÐ°Ðº Ð´ÐµÐ»Ð°? Ð\u0092Ñ\u0081Ñ\u0091 Ñ\u0085Ð¾Ñ\u0080Ð¾Ñ\u0088Ð¾, "
       "Ñ\u0081Ð¿Ð°Ñ\u0081Ð¸Ð±Ð¾.",
       utf8_index, "utf-8 read as latin-1, then saved as utf-8"},
  };
  for (const example& e : examples) {
    const std::string file = in_encoding(characters(e.garbled), e.saved_as);
    const repair_outcome result = repaired(file, e.saved_as);
    // The expected bytes are in saved_as: the repair takes back the wrong reading but keeps the
    // encoding the file is in.
    EXPECT_EQ(result.text, in_encoding(characters(original), e.saved_as)) << e.chain;
    EXPECT_EQ(result.stretches, std::vector<std::string>{std::string(e.chain)});
  }
}

// Chains made here, of two steps too, in every file encoding: each is
// found and undone exactly.
TEST(repair, chains_of_two_steps_are_undone) {
  const std::u32string text = characters(original);
  // Each pair holds the encoding the text was in, then the one it was read as; the steps apply in
  // order, and the last number says how many there are. With the first chain П becomes Рџ, whose
  // UTF-8 bytes D0 A0 D1 9F then turn into four Latin-1 characters.
  const chain chains[] = {
      {{{{step_code::utf8, step_code::cp1251}, {step_code::utf8, step_code::latin1}}}, 2},
      {{{{step_code::koi8r, step_code::cp1251}, {step_code::utf8, step_code::cp866}}}, 2},
      {{{{step_code::cp1251, step_code::koi8r}, {step_code::utf8, step_code::cp1251}}}, 2},
  };
  for (const chain& made : chains) {
    const undone_text garbled = redo_chain(made, text);
    // Had a character been lost while garbling, no search could give the text back exactly, so the
    // test stops here.
    ASSERT_EQ(garbled.lost, 0u);
    // With no preferred chain passed, each chain has to win on this text alone.
    const stretch_verdict verdict = judge_stretch(garbled.text);
    EXPECT_EQ(verdict.found, made) << chain_name(made, "utf-8");
    EXPECT_EQ(verdict.repaired.text, text) << chain_name(made, "utf-8");
  }
}

TEST(repair, each_garbled_stretch_is_undone_and_the_rest_kept_byte_for_byte) {
  const std::string clean = "Здравствуйте, Иван!\r\nВот что мне пришло:\r\n";
  const std::string garbled = "> РџСЂРёРІРµС‚, РєР°Рє РґРµР»Р°?\r\n> Р’СЃС‘ С…РѕСЂРѕС€Рѕ.\r\n";
  const std::string tail = "С уважением, Пётр";
  const repair_outcome result = repaired(clean + garbled + tail + "\r\n" + garbled, utf8_index);
  const std::string mended = "> Привет, как дела?\r\n> Всё хорошо.\r\n";
  EXPECT_EQ(result.text, clean + mended + tail + "\r\n" + mended);
  EXPECT_EQ(result.stretches,
            std::vector<std::string>{"2 stretches from line 3 to line 7: utf-8 read as cp1251, then saved as utf-8"});
  // A right sentence and a garbled one on one line: the tail is undone.
  EXPECT_EQ(repaired("Вот что он пишет: РџСЂРёРІРµС‚, РєР°Рє РґРµР»Р°? Р’СЃС‘ С…РѕСЂРѕС€Рѕ.", utf8_index).text,
            "Вот что он пишет: Привет, как дела? Всё хорошо.");
  // Lines of ASCII alone part no stretch; a right line does.
  const std::string quoted = "> РџСЂРёРІРµС‚, РєР°Рє РґРµР»Р°?\n";
  // ASCII reads the same before and after the chain is undone, so the two lines in the middle say
  // nothing against it, and one stretch is expected instead of two.
  EXPECT_EQ(repaired(quoted + ">\n> --\n" + quoted, utf8_index).stretches,
            std::vector<std::string>{"utf-8 read as cp1251, then saved as utf-8"});
}

TEST(repair, right_texts_are_left_alone) {
  for (const char* encoding : {"utf-8", "cp1251", "koi8-r", "cp866", "iso8859-5", "mac"}) {
    const std::string text = prose(encoding);
    // UTF-8 has its own constant; the other indexes come from comparing encoding_name with the
    // listed name, so the spelling here must match it exactly.
    const int index = std::string_view(encoding) == "utf-8" ? utf8_index : *[&] {
      for (int i = 0; i < guess_candidate_count; ++i)
        if (encoding_name(i) == encoding) return std::optional<int>(i);
      return std::optional<int>();
    }();
    const repair_outcome result = repaired(text, index);
    EXPECT_EQ(result.text, text) << encoding;
    // The text check alone is not enough: a stretch whose chain would lose characters leaves the
    // text as it was and is still listed.
    EXPECT_TRUE(result.stretches.empty()) << encoding;
  }
  // Typographic signs, Latin words, digits, a line with no letters at all.
  for (const std::string_view text : {"«Ну — что?» — спросил он… № 5, стр. 17–18.", "Версия Linux 6.1: «make install».",
                                      "© 2024 — ½ × ¾ ≈ 0,375", "Ёлки, ёжик, съёмка."}) {
    const repair_outcome result = repaired(std::string(text), utf8_index);
    EXPECT_EQ(result.text, text);
    EXPECT_TRUE(result.stretches.empty()) << text;
  }
}

// A replacement character where the chain needs the byte it stood for:
// the chain is named with what it would lose, and the text kept.
TEST(repair, a_chain_that_would_lose_characters_is_not_applied) {
  // И, for one, is D0 98 in UTF-8, and cp1251 has no character for 98, so a program reading it
  // that way may put U+FFFD there. The byte cannot be had back from that sign.
  const std::string garbled = "РџСЂРёРІРµС‚, РєР°Рє РґРµР»Р°? Р\uFFFDС‚Рѕ РЅРµ Р\uFFFDРІР°РЅ.";
  text_repairer repairer(utf8_index);
  bytes out;
  repairer.repair(reinterpret_cast<const std::uint8_t*>(garbled.data()), garbled.size(), out);
  repairer.finish(out);
  EXPECT_EQ(std::string(out.begin(), out.end()), garbled);
  ASSERT_EQ(repairer.stretches().size(), 1u);
  // The stretch is still recorded with its chain, so that it can be reported, while changed()
  // stays false; on that answer write_out leaves a file repaired in place as it was.
  EXPECT_FALSE(repairer.stretches()[0].undone());
  EXPECT_EQ(repairer.stretches()[0].found, (chain{{{{step_code::utf8, step_code::cp1251}, {}}}, 1}));
  EXPECT_FALSE(repairer.changed());
}

class repair_run : public fresh_directory {
 protected:
  struct outcome {
    int code;
    std::string out, err;
  };
  // Runs the program inside this process with both streams captured. The arguments are only views,
  // so strings made by path() must be created within the call to run, where they live until it
  // returns.
  outcome run(std::vector<std::string_view> arguments) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = run_encsniff("encsniff", arguments);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
};

TEST_F(repair_run, repair_writes_the_texts_own_encoding_and_names_the_chain) {
  write("in.txt", "РџСЂРёРІРµС‚\n");
  // No output switch is given, so output_encoding() in run.cpp falls back on the guessed input
  // encoding instead of the program's default.
  const outcome repaired = run({"-e", "-r", path("in.txt"), path("out.txt")});
  EXPECT_EQ(repaired.code, 0);
  EXPECT_EQ(repaired.err,
            "Guessed input encoding: utf-8\nOutput encoding: utf-8\n"
            "Repaired: utf-8 read as cp1251, then saved as utf-8\n");
  EXPECT_EQ(read("out.txt"), "Привет\n");
  // An output switch names another encoding.
  EXPECT_EQ(run({"-s", "-r", "-w", path("in.txt"), path("out.txt")}).code, 0);
  // Привет in cp1251, one byte a letter: the repair first gives UTF-8, and the recoding then
  // converts that.
  EXPECT_EQ(read("out.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2\n");
}

// A forced encoding is the text's own: KOI8-R text shown as cp1251 and
// saved so, repaired in place in cp1251.
TEST_F(repair_run, a_forced_encoding_is_the_one_repaired_and_written) {
  const std::string garbled = in_encoding(characters("рТЙЧЕФ, ЛБЛ ДЕМБ?\n"), cp1251_index);
  write("in.txt", garbled);
  // Input and output are one file. The result is built apart and takes the name only when
  // complete, so the input can be read to its end.
  const outcome result = run({"-e", "-r", "+w", path("in.txt"), path("in.txt")});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.err,
            "Forced input encoding: cp1251\nOutput encoding: cp1251\n"
            "Repaired: koi8-r read as cp1251, then saved as cp1251\n");
  EXPECT_EQ(read("in.txt"), in_encoding(characters("Привет, как дела?\n"), cp1251_index));
}

TEST_F(repair_run, a_right_text_is_not_rewritten) {
  write("in.txt", prose("koi8-r"));
  const auto before = fs::last_write_time(dir_ / "in.txt");
  const outcome result = run({"-e", "-r", path("in.txt"), path("in.txt")});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.err,
            "Guessed input encoding: koi8-r\nOutput encoding: koi8-r\nThe text looks right and is left unchanged\n");
  EXPECT_EQ(read("in.txt"), prose("koi8-r"));
  // Equal contents would not tell an untouched file from one replaced by an identical copy; the
  // unchanged time shows that the new copy was dropped.
  EXPECT_EQ(fs::last_write_time(dir_ / "in.txt"), before);
}

TEST_F(repair_run, the_listing_names_each_files_chain_or_clean) {
  write("garbled.txt", "оПХБЕР, ЙЮЙ ДЕКЮ?\n");
  write("right.txt", prose("utf-8"));
  write("english.txt", "Dear John,\n");
  // The listing goes to standard output, one line a file in the order given. Plain English text,
  // having nothing to undo, counts as clean.
  const outcome listed = run({"-r", "-l", path("garbled.txt"), path("right.txt"), path("english.txt")});
  EXPECT_EQ(listed.code, 0);
  EXPECT_EQ(listed.out, path("garbled.txt") + ": cp1251 read as koi8-r, then saved as utf-8\n" + path("right.txt") +
                            ": clean\n" + path("english.txt") + ": clean\n");
}

}  // namespace
}  // namespace encsniff
