// Cyrillic UTF-8 input: when the check says so, and what a run then shows
// and writes; UTF-8 output and its way back; a run from UTF-8 that stops.
// The prose texts are one paragraph of Russian prose converted into each
// encoding by an outside converter.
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
#include "platform/runtime/streams.h"

namespace encsniff {
namespace {

namespace fs = std::filesystem;

// Found from the path the compiler saw, so the tests need the source tree still in that place when
// they run.
const fs::path prose_dir = fs::path(__FILE__).parent_path() / "testdata";

// The encoding part of a file name must be spelled as encoding_name spells it, since a test below
// builds names from that.
std::string prose(std::string_view encoding) { return read_bytes(prose_dir / ("prose." + std::string(encoding) + ".txt")); }

// Judges the text as complete: the cases that end inside a sequence expect false.
bool looks_like_utf8_cyrillic(std::string_view text) {
  guesser scores;
  scores.score_block(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return scores.looks_like_utf8_cyrillic();
}

// Never valid UTF-8, since 80 follows 7F with no lead before it. The counter is an int because a
// byte would wrap before reaching 256.
std::string every_byte_value() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(utf8_check, cyrillic_utf8_and_nothing_else) {
  struct example {
    const char* what;
    std::string text;
    bool warns;
  };
  const std::string russian = prose("utf-8");
  // Some cases sit near the two-thirds limit. The line with dashes and quotes has 14 letters, 28
  // of its 38 high bytes, and 3 * 28 = 84 passes 2 * 38 = 76. The line with Chinese and Japanese
  // has 4 of 19, and 12 falls short of 38. Ґ is D2 90, so leads past D1 have to count as well.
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
TEST(utf8_check, block_boundaries_do_not_matter) {
  // The first text mixes sequences of one to four bytes, so some cut falls at each place inside
  // each length. The last ends two bytes into a three-byte sequence and has to be refused however
  // it is cut.
  const std::string texts[] = {"Привет — мир! 😀 Ёлка.", prose("utf-8"), "Привет\xE2\x80"};
  for (const std::string& text : texts) {
    const bool whole = looks_like_utf8_cyrillic(text);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // Both ends are included, so an empty block before or after the text is tried too and must
    // change nothing.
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
// stream captured.
class utf8_run : public fresh_directory {
 protected:
  // What one run leaves to check besides its files: the exit code and all it wrote to the error
  // stream.
  struct outcome {
    int code;
    std::string err;
  };

  outcome run(std::vector<std::string_view> arguments) {
    ::testing::internal::CaptureStderr();
    // Kept in a variable so that the run is over before the capture is read, which also ends it.
    const int code = run_encsniff("encsniff", arguments);
    return {code, ::testing::internal::GetCapturedStderr()};
  }
  // Returns a new string, while run takes views. A call written inside the argument list of run is
  // fine, as the temporary lives until that statement ends; a view stored for later needs a named
  // string behind it.
  std::string path(const char* name) const { return (dir_ / name).string(); }

  // Converts `input` with the switches given from in.txt into out.txt.
  outcome convert(std::vector<std::string_view> switches, const std::string& input) {
    write("in.txt", input);
    // Named strings, because the views pushed below must stay good until run returns. The output
    // name goes last; an out.txt from an earlier call is not removed first.
    const std::string in = path("in.txt"), out = path("out.txt");
    switches.push_back(in);
    switches.push_back(out);
    return run(switches);
  }
  bool exists(const char* name) const { return fs::exists(dir_ / name); }
};

// Works out the expected output byte for byte between two 8-bit encodings, where no prose file
// holds it. The cast to an unsigned byte keeps values from 80 up from becoming negative indexes
// where char is signed.
std::string recoded(std::string text, int from, int to) {
  const recode_table table = make_table(from, to);
  for (char& byte : text) byte = static_cast<char>(table[static_cast<std::uint8_t>(byte)]);
  return text;
}

TEST_F(utf8_run, cyrillic_utf8_is_guessed_and_converted_from_it) {
  const std::string input = prose("utf-8");
  const outcome russian = convert({"-k"}, input);
  EXPECT_EQ(russian.code, 0);
  EXPECT_EQ(russian.err, platform::console_text("Угадана входная кодировка utf-8\nВыходная кодировка koi8-r\n"_cp866));
  // Compared with a file made by an outside converter, so an error in the program's own tables
  // cannot hide on both sides.
  EXPECT_EQ(read("out.txt"), prose("koi8-r"));
  EXPECT_EQ(convert({"-e", "-u"}, input).err, "Guessed input encoding: utf-8\nOutput encoding: utf-8\n");
  EXPECT_EQ(read("out.txt"), input);
  // Each letter expects different bytes, so an out.txt left by the round before cannot pass for
  // this one's.
  for (const char* letter : {"-a", "-w", "-i", "-m"}) {
    const outcome silent = convert({"-s", letter}, input);
    EXPECT_EQ(silent.code, 0) << letter;
    EXPECT_EQ(silent.err, "") << letter;
    EXPECT_EQ(read("out.txt"), prose(encoding_name(*encoding_of_letter(letter[1])))) << letter;
  }
}

TEST_F(utf8_run, other_input_is_guessed_as_before) {
  // The literal is split after 9F because the e that follows would be read as one more hex digit.
  const std::string latin =
      "Gr\xC3\xBC\xC3\x9F"
      "e, se\xC3\xB1or!";
  struct example {
    std::vector<std::string_view> switches;
    std::string input;
    std::string err, written;
  };
  // The Latin text has three leads C3 and none from D0 to D3. With -g or --guess=classic it
  // therefore fails the Cyrillic test and the letter weights choose iso8859-5; otherwise
  // plausible_utf8 finds none of the three unlikely and takes it as UTF-8. Plain ASCII scores zero
  // everywhere, and the tie goes to the first candidate, cp866.
  const example examples[] = {
      {{"-e", "-k"}, prose("cp1251"), "Guessed input encoding: cp1251\nOutput encoding: koi8-r\n", prose("koi8-r")},
      {{"-e", "-k"}, prose("mac"), "Guessed input encoding: mac\nOutput encoding: koi8-r\n", prose("koi8-r")},
      {{"-e", "-k"}, "Dear John,\n", "Guessed input encoding: cp866\nOutput encoding: koi8-r\n", "Dear John,\n"},
      // UTF-8 that is not Cyrillic is UTF-8 only to the readier guess.
      {{"-e", "-g", "-k"},
       latin,
       "Guessed input encoding: iso8859-5\nOutput encoding: koi8-r\n",
       recoded(latin, iso8859_5_index, koi8r_index)},
      {{"-e", "--guess=classic", "-k"},
       latin,
       "Guessed input encoding: iso8859-5\nOutput encoding: koi8-r\n",
       recoded(latin, iso8859_5_index, koi8r_index)},
      {{"-e", "-u"}, latin, "Guessed input encoding: utf-8\nOutput encoding: utf-8\n", latin},
      // A forced encoding is taken as it is, UTF-8 or not.
      {{"-e", "+w", "-k"},
       prose("utf-8"),
       "Forced input encoding: cp1251\nOutput encoding: koi8-r\n",
       recoded(prose("utf-8"), cp1251_index, koi8r_index)},
  };
  for (const example& e : examples) {
    const outcome result = convert(e.switches, e.input);
    EXPECT_EQ(result.code, 0) << e.err;
    EXPECT_EQ(result.err, e.err);
    EXPECT_EQ(read("out.txt"), e.written) << e.err;
  }
}

// Passes only if, within each encoding, the 256 bytes become 256 different characters: two bytes
// sharing one could not both come back.
TEST_F(utf8_run, every_encoding_to_utf8_and_back_restores_every_byte) {
  const std::string all = every_byte_value();
  for (int encoding = 0; encoding < encoding_count; ++encoding) {
    // The numbered switches count from 1, so index 0 is +1 as input and -1 as output.
    const std::string number = std::to_string(encoding + 1), forced = "+" + number, output = "-" + number;
    write("in.txt", all);
    // Stops the test on failure, since the next step would otherwise read the utf8.txt of the
    // encoding before.
    ASSERT_EQ(run({"-s", forced, "-u", path("in.txt"), path("utf8.txt")}).code, 0) << encoding_name(encoding);
    ASSERT_EQ(run({"-s", "+u", output, path("utf8.txt"), path("back.txt")}).code, 0) << encoding_name(encoding);
    EXPECT_EQ(read("back.txt"), all) << encoding_name(encoding);
  }
  // The letters and signs come out as themselves.
  write("in.txt", std::string("Ёж № 5 ╔═╗"_cp866));
  // The round trip above would also pass with wrong characters, so long as they were distinct;
  // these two texts pin down the characters themselves.
  ASSERT_EQ(run({"-s", "+a", "-u", path("in.txt"), path("utf8.txt")}).code, 0);
  EXPECT_EQ(read("utf8.txt"), "Ёж № 5 ╔═╗");
  write("in.txt", "\xAB\xA8\xE6\xBB \x97 \xB9");
  ASSERT_EQ(run({"-s", "+w", "-u", path("in.txt"), path("utf8.txt")}).code, 0);
  EXPECT_EQ(read("utf8.txt"), "«Ёж» — №");
}

TEST_F(utf8_run, a_stopped_conversion_says_where_and_leaves_no_output) {
  // Whole copies of the prose, so its size is a character boundary and the exact offset of
  // whatever a case appends.
  std::string long_prose;
  while (long_prose.size() < 200000) long_prose += prose("utf-8");
  struct example {
    std::vector<std::string_view> switches;
    std::string input;
    // Matched with ends_with, since lines naming the encodings may come before it.
    std::string message;  // the end of the error stream
  };
  // Offsets count bytes from 0 and point at the start of the sequence, not at the byte that broke
  // it. The bytes listed run up to the one that settles the matter: ED A0 stops at A0, because ED
  // allows no second byte above 9F, and C0 stands alone because it can start nothing. In the
  // third-last kind of input, D0 at the very end is reported at 2, where the unfinished letter
  // begins.
  const example examples[] = {
      {{"+u", "-k"},
       "caf\xC3\xA9",
       platform::console_text("Символ U+00E9 по смещению 3 нельзя записать в кодировке koi8-r\n"_cp866)},
      {{"-e", "+u", "-k"}, "ab\xC3(", "Invalid UTF-8 at byte offset 2: C3 28\n"},
      {{"-e", "+u", "-u"}, "ab\xED\xA0\x80", "Invalid UTF-8 at byte offset 2: ED A0\n"},
      {{"-e", "+u", "-a"}, "\xD0\xB0\xD0", "Invalid UTF-8 at byte offset 2: D0\n"},
      {{"-e", "+u", "-13"}, "x\xC0\xAF", "Invalid UTF-8 at byte offset 1: C0\n"},
      // The console shows the character where it can, in the locale's set.
      {{"-e", "+u", "-k"},
       "\xE2\x84\x96",
       platform::console_text("Character U+2116 (\xFC) at byte offset 0 cannot be written in koi8-r\n")},
      // Guessed as UTF-8, stopped in the second pass, long after the first
      // block was written.
      {{"-e", "-k"},
       long_prose + "\xE2\x82\xAC",
       "Guessed input encoding: utf-8\nOutput encoding: koi8-r\nCharacter U+20AC at byte offset " +
           std::to_string(long_prose.size()) + " cannot be written in koi8-r\n"},
      {{"-e", "+u", "-k"},
       long_prose + "\xFF",
       "Invalid UTF-8 at byte offset " + std::to_string(long_prose.size()) + ": FF\n"},
      // Guessed as UTF-8 but for one bad byte: named so, never taken for
      // an 8-bit code page.
      {{"-e", "-k"},
       long_prose + "\xFF" + long_prose,
       "Guessed input encoding: utf-8\nOutput encoding: koi8-r\nThe input is UTF-8 but for bad bytes (1), the first at byte "
       "offset " +
           std::to_string(long_prose.size()) + "\nInvalid UTF-8 at byte offset " + std::to_string(long_prose.size()) +
           ": FF\n"},
  };
  for (const example& e : examples) {
    // The round before left an out.txt holding "old", which would make the check for a missing
    // output fail.
    fs::remove(dir_ / "out.txt");
    const outcome made = convert(e.switches, e.input);
    EXPECT_EQ(made.code, 1) << e.message;
    EXPECT_TRUE(made.err.ends_with(e.message)) << made.err;
    EXPECT_FALSE(exists("out.txt")) << e.message;
    // An output that was there stays as it was, and nothing is left beside it.
    write("out.txt", "old");
    EXPECT_EQ(convert(e.switches, e.input).code, 1) << e.message;
    EXPECT_EQ(read("out.txt"), "old") << e.message;
    // A same-file run leaves the input as it was.
    std::vector<std::string_view> same = e.switches;
    // The views in same outlive the statement that inserts them, so the path needs a name here.
    const std::string in = path("in.txt");
    same.insert(same.end(), {in, in});
    EXPECT_EQ(run(same).code, 1) << e.message;
    EXPECT_EQ(read("in.txt"), e.input) << e.message;
    // Just in.txt and out.txt: a temporary file left behind by any of the three runs would make a
    // third entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2) << e.message;
  }
}

// Help goes to standard output, so this test captures that itself instead of using run, which
// captures the error stream alone.
TEST_F(utf8_run, the_help_lists_the_switches_in_both_languages) {
  for (const bool english : {false, true}) {
    ::testing::internal::CaptureStdout();
    std::vector<std::string_view> switches{"-H"};
    if (english) switches.insert(switches.begin(), "-e");
    EXPECT_EQ(run_encsniff("encsniff", switches), 0);
    const std::string help = ::testing::internal::GetCapturedStdout();
    // Switches and the usage line read the same in both languages. The blank after "-u " and "+u "
    // makes them match entries of the list, not the mention in "(-u, +u)", where a comma and a
    // bracket follow.
    for (const char* line : {"-u ", "+u ", "-l ", " encsniff -l file...", "UTF-8 (-u, +u)"})
      EXPECT_NE(help.find(line), std::string::npos) << line << (english ? " in English" : " in Russian");
  }
}

}  // namespace
}  // namespace encsniff
