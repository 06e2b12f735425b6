// The programs on terminals of each locale's character set, as the raw
// bytes reach the terminal: the menu's words and frame in that set, typed
// letters arriving as CP866, host names in the set, nothing sent that the
// set cannot show, terminal flow control off while the screen is the
// program's, and a terminal that cannot move the cursor refused.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/quiet_command.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string qax_text_path = e2e::suite_binary("reformatter/app/QAX_TEXT", QAX_TEXT_PATH);
const std::string probe_path = e2e::suite_binary("tests/e2e/probe", PROBE_PATH);
const std::string encsniff_path = e2e::suite_binary("encsniff/encsniff", ENCSNIFF_PATH);
const std::string recoder_path = e2e::suite_binary("recoder/app/recoder", RECODER_PATH);

struct terminal_set {
  const char* charmap;
  std::string menu_word;   // "Разбить на строки"
  std::string frame;       // "╔══" in the set; empty: drawn with the line-drawing set
  std::string typed;       // "ЖёП"
  std::string usage_word;  // "Использование"
  std::string unshowable;  // bytes the set has no glyph for
};

const terminal_set terminal_sets[] = {
    {"KOI8-R", "\xF2\xC1\xDA\xC2\xC9\xD4\xD8 \xCE\xC1 \xD3\xD4\xD2\xCF\xCB\xC9", "\xA5\xA0\xA0", "\xF6\xA3\xF0",
     "\xE9\xD3\xD0\xCF\xCC\xD8\xDA\xCF\xD7\xC1\xCE\xC9\xC5", ""},
    {"CP1251", "\xD0\xE0\xE7\xE1\xE8\xF2\xFC \xED\xE0 \xF1\xF2\xF0\xEE\xEA\xE8", "", "\xC6\xB8\xCF",
     "\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xED\xE8\xE5", "\x98"},
    {"IBM866", "\x90\xA0\xA7\xA1\xA8\xE2\xEC \xAD\xA0 \xE1\xE2\xE0\xAE\xAA\xA8", "\xC9\xCD\xCD", "\x86\xF1\x8F",
     "\x88\xE1\xAF\xAE\xAB\xEC\xA7\xAE\xA2\xA0\xAD\xA8\xA5", ""},
    {"KOI8-U", "\xF2\xC1\xDA\xC2\xC9\xD4\xD8 \xCE\xC1 \xD3\xD4\xD2\xCF\xCB\xC9", "\xA5\xA0\xA0", "\xF6\xA3\xF0",
     "\xE9\xD3\xD0\xCF\xCC\xD8\xDA\xCF\xD7\xC1\xCE\xC9\xC5", ""},
    {"ISO-8859-5", "\xC0\xD0\xD7\xD1\xD8\xE2\xEC \xDD\xD0 \xE1\xE2\xE0\xDE\xDA\xD8", "", "\xB6\xF1\xBF",
     "\xB8\xE1\xDF\xDE\xDB\xEC\xD7\xDE\xD2\xD0\xDD\xD8\xD5",
     "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
     "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"},
};

// Test names and failures show the set by its name.
void PrintTo(const terminal_set& set, std::ostream* out) { *out << set.charmap; }
std::string test_name_of(const char* charmap) {
  std::string name = charmap;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

// The only control bytes a screen needs: backspace, tab, line ends and the
// escape that starts every terminal sequence. Any other would be a byte of
// screen memory sent raw.
void expect_only_terminal_controls(const std::string& output) {
  for (const char c : output) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      EXPECT_TRUE(byte == '\b' || byte == '\t' || byte == '\n' || byte == '\r' || byte == 0x1B)
          << "control byte " << int{byte};
    }
  }
}

class terminal_charsets : public ::testing::Test {
 protected:
  terminal_charsets() {
    std::ofstream(dir_ / "LETTER.TXT", std::ios::binary) << "Hello\r\n";
  }

  // The locale `source` in `charmap` ("ru_RU.KOI8-R"), made in the test's
  // own directory so that no installed locale is needed and nothing needs
  // the superuser.
  bool make_locale(const std::string& charmap, const std::string& source = "ru_RU") {
    return test_support::ran_quietly({"localedef", "-i", source, "-f", charmap,
                                      (dir_ / (source + "." + charmap)).string()});
  }

  std::vector<std::string> environment(const std::string& locale, const std::string& term = "xterm") const {
    return {"TERM=" + term, "PATH=/usr/bin:/bin", "HOME=" + dir_.string(), "LOCPATH=" + dir_.string(),
            "LC_ALL=" + locale};
  }

  const test_support::scratch_directory scratch_{"charset_e2e_"};
  const fs::path& dir_ = scratch_.path();
};

#define MAKE_LOCALE_OR_SKIP(...)                                                                       \
  if (!make_locale(__VA_ARGS__))                                                                       \
  GTEST_SKIP() << "cannot make the locale of " #__VA_ARGS__                                            \
               << " with localedef (scripts/deps.sh installs the locales package that has it)"

class each_set : public terminal_charsets, public ::testing::WithParamInterface<terminal_set> {};

TEST_P(each_set, the_menu_is_drawn_in_the_set_and_flow_control_is_off_until_the_end) {
  const terminal_set& set = GetParam();
  MAKE_LOCALE_OR_SKIP(set.charmap);
  e2e::pty_session qax({qax_text_path, "LETTER.TXT"}, environment(std::string("ru_RU.") + set.charmap),
                       dir_.string());
  ASSERT_TRUE(qax.wait_for(set.menu_word)) << qax.output();
  if (!set.frame.empty()) {
    EXPECT_NE(qax.output().find(set.frame), std::string::npos);
  } else {
    // The line-drawing set on, perhaps colours, then the corner and a line.
    EXPECT_TRUE(std::regex_search(qax.output(), std::regex(R"(\x1b\(0(\x1b\[[0-9;]*m)*lq)"))) << qax.output();
  }
  EXPECT_TRUE(qax.wait_for("Hello"));
  EXPECT_FALSE(qax.flow_control_on());

  qax.type("\x1b");
  EXPECT_EQ(qax.wait_for_exit(), 0);
  EXPECT_TRUE(qax.flow_control_on());
  const std::string& output = qax.output();
  EXPECT_EQ(output.find("\xE2\x95\x94"), std::string::npos) << "a frame in UTF-8";
  EXPECT_EQ(output.find("UTF-8"), std::string::npos) << "a word about falling back";
  if (!set.unshowable.empty()) {
    EXPECT_EQ(output.find_first_of(set.unshowable), std::string::npos);
  }
  expect_only_terminal_controls(output);
}

TEST_P(each_set, typed_letters_arrive_as_cp866) {
  const terminal_set& set = GetParam();
  MAKE_LOCALE_OR_SKIP(set.charmap);
  e2e::pty_session probe({probe_path}, environment(std::string("ru_RU.") + set.charmap), dir_.string());
  ASSERT_TRUE(probe.wait_for("\x1b[25;80H")) << probe.output();
  // Ж, ё and П are 0x86, 0xF1 and 0x8F in CP866.
  const char* const reports[] = {": 86.", "F1", "8F"};
  for (std::size_t i = 0; i < set.typed.size(); ++i) {
    probe.type(set.typed.substr(i, 1));
    EXPECT_TRUE(probe.wait_for(reports[i])) << reports[i] << "\n" << probe.output();
  }
  probe.type("q");
  EXPECT_EQ(probe.wait_for_exit(), 0);
  // The probe draws a CP866 control-range glyph (the face, 0x01) too.
  expect_only_terminal_controls(probe.output());
}

TEST_P(each_set, encsniff_speaks_the_set_on_a_terminal) {
  const terminal_set& set = GetParam();
  MAKE_LOCALE_OR_SKIP(set.charmap);
  e2e::pty_session sniff({encsniff_path, "-h"}, environment(std::string("ru_RU.") + set.charmap),
                         dir_.string());
  EXPECT_TRUE(sniff.wait_for(set.usage_word)) << sniff.output();
  EXPECT_EQ(sniff.wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(sets, each_set, ::testing::ValuesIn(terminal_sets),
                         [](const auto& info) { return test_name_of(info.param.charmap); });

TEST_F(terminal_charsets, flow_control_comes_back_on_every_way_out) {
  const struct {
    const char* key;
    int exit_code;
    const char* way;
  } ways[] = {
      {"q", 0, "the program's own end"},
      {"r", 7, "a runtime error"},
      {"a", 128 + SIGABRT, "a crash"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    e2e::pty_session probe({probe_path}, environment("C.UTF-8"), dir_.string());
    ASSERT_TRUE(probe.wait_for("\x1b[25;80H")) << probe.output();
    EXPECT_FALSE(probe.flow_control_on());
    probe.type(w.key);
    EXPECT_EQ(probe.wait_for_exit(), w.exit_code);
    EXPECT_TRUE(probe.flow_control_on());
  }
}

TEST_F(terminal_charsets, frames_are_plain_signs_on_a_terminal_without_line_drawing) {
  MAKE_LOCALE_OR_SKIP("CP1251");
  // The "sun" terminal description names no line-drawing set.
  e2e::pty_session qax({qax_text_path, "LETTER.TXT"}, environment("ru_RU.CP1251", "sun"), dir_.string());
  ASSERT_TRUE(qax.wait_for("+" + std::string(40, '-') + "+" + std::string(37, '-') + "+")) << qax.output();
  EXPECT_TRUE(qax.wait_for("|    \xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xED\xFB\xE9 ")) << qax.output();
  qax.type("\x1b");
  EXPECT_EQ(qax.wait_for_exit(), 0);
  EXPECT_EQ(qax.output().find("\x1b(0"), std::string::npos);
}

TEST_F(terminal_charsets, a_locale_the_screen_cannot_serve_gets_utf8_and_one_word_why) {
  MAKE_LOCALE_OR_SKIP("EUC-JP", "ja_JP");
  const struct {
    const char* locale;
    const char* why;
  } cases[] = {
      {"ja_JP.EUC-JP", "its character set EUC-JP is not one it can be drawn in"},
      {"xx_XX.KOI8-R", "it is not installed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    e2e::pty_session qax({qax_text_path, "LETTER.TXT"}, environment(c.locale), dir_.string());
    ASSERT_TRUE(qax.wait_for("Разбить на строки")) << qax.output();
    EXPECT_NE(qax.output().find("╔═"), std::string::npos);
    qax.type("\x1b");
    EXPECT_EQ(qax.wait_for_exit(), 0);
    const std::string& output = qax.output();
    const std::string word = std::string("The screen is drawn in UTF-8 instead of the locale \"") + c.locale +
                             "\": " + c.why + ".";
    const auto first = output.find(word);
    EXPECT_NE(first, std::string::npos) << output.substr(0, 400);
    EXPECT_EQ(output.find(word, first + 1), std::string::npos) << "said more than once";
  }
}

// Sets without Cyrillic letters: the letters become look-alikes ("?" at
// worst), frames the line-drawing set; no byte the set cannot show is sent.
struct latin_set {
  const char* charmap;  // nothing: the C locale
  std::string unshowable;
};

std::string bytes_from(int first, int last) {
  std::string bytes;
  for (int b = first; b <= last; ++b) bytes += static_cast<char>(b);
  return bytes;
}

const latin_set latin_sets[] = {
    {nullptr, bytes_from(0x80, 0xFF)},
    {"ISO-8859-1", bytes_from(0x80, 0x9F)},
    {"CP1252", "\x81\x8D\x8F\x90\x9D"},
};

void PrintTo(const latin_set& set, std::ostream* out) { *out << (set.charmap ? set.charmap : "C"); }

class each_latin_set : public terminal_charsets, public ::testing::WithParamInterface<latin_set> {};

TEST_P(each_latin_set, the_menu_is_drawn_with_nothing_the_set_cannot_show) {
  const latin_set& set = GetParam();
  std::string locale = "C";
  if (set.charmap != nullptr) {
    MAKE_LOCALE_OR_SKIP(set.charmap, "en_US");
    locale = std::string("en_US.") + set.charmap;
  }
  e2e::pty_session qax({qax_text_path, "LETTER.TXT"}, environment(locale), dir_.string());
  ASSERT_TRUE(qax.wait_for("-> ASCII")) << qax.output();
  EXPECT_TRUE(qax.wait_for("Hello"));
  EXPECT_TRUE(std::regex_search(qax.output(), std::regex(R"(\x1b\(0(\x1b\[[0-9;]*m)*lq)"))) << qax.output();
  qax.type("\x1b");
  EXPECT_EQ(qax.wait_for_exit(), 0);
  const std::string& output = qax.output();
  EXPECT_EQ(output.find("UTF-8"), std::string::npos) << "a word about falling back";
  EXPECT_EQ(output.find_first_of(set.unshowable), std::string::npos) << output;
  expect_only_terminal_controls(output);
}

INSTANTIATE_TEST_SUITE_P(sets, each_latin_set, ::testing::ValuesIn(latin_sets),
                         [](const auto& info) { return test_name_of(info.param.charmap ? info.param.charmap : "C"); });

TEST_F(terminal_charsets, a_terminal_that_cannot_move_the_cursor_is_refused_in_one_line) {
  const struct {
    const char* term;  // nothing: TERM not set
    std::string line;
  } cases[] = {
      {"dumb", "This program cannot use the terminal type \"dumb\": it cannot move the cursor."},
      {"no-such-terminal", "This program cannot use the terminal type \"no-such-terminal\"."},
      {nullptr, "This program needs to know the terminal type: TERM is not set."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "unset");
    std::vector<std::string> env = environment("C.UTF-8", c.term ? c.term : "");
    if (!c.term) env.erase(env.begin());
    e2e::pty_session qax({qax_text_path, "LETTER.TXT"}, env, dir_.string());
    EXPECT_EQ(qax.wait_for_exit(), 1);
    EXPECT_EQ(qax.output(), c.line + "\r\n");
  }
}

// A host name in the locale's set: "Письмо.koi" shows as its Cyrillic name
// in the dialog and the file manager, and its backup gets "Письмо.BAK".
struct named_set {
  const char* charmap;
  std::string letter;  // "Письмо"
  std::string dialog;  // "ПИСЬМО   KOI"
  std::string panel;   // "письмо   koi"
  std::string unset;   // "задан" of "Файл не задан", drawn again when the panel closes
};

const named_set named_sets[] = {
    {"KOI8-R", "\xF0\xC9\xD3\xD8\xCD\xCF", "\xF0\xE9\xF3\xF8\xED\xEF   KOI", "\xD0\xC9\xD3\xD8\xCD\xCF   koi",
     "\xDA\xC1\xC4\xC1\xCE"},
    {"CP1251", "\xCF\xE8\xF1\xFC\xEC\xEE", "\xCF\xC8\xD1\xDC\xCC\xCE   KOI", "\xEF\xE8\xF1\xFC\xEC\xEE   koi",
     "\xE7\xE0\xE4\xE0\xED"},
};

void PrintTo(const named_set& set, std::ostream* out) { *out << set.charmap; }

class each_named_set : public terminal_charsets, public ::testing::WithParamInterface<named_set> {};

TEST_P(each_named_set, host_names_are_read_and_made_in_the_set) {
  const named_set& set = GetParam();
  MAKE_LOCALE_OR_SKIP(set.charmap);
  const std::string locale = std::string("ru_RU.") + set.charmap;
  const std::string letter = set.letter + ".koi";
  std::ofstream(dir_ / letter, std::ios::binary) << "Hello\r\n";

  e2e::pty_session qax({qax_text_path, letter}, environment(locale), dir_.string());
  ASSERT_TRUE(qax.wait_for("Hello")) << qax.output();
  qax.type("\r");         // the first operation rewrites the letter beside its backup
  qax.type("\x1b[1;2R");  // Shift-F3: the file dialog over the folder
  ASSERT_TRUE(qax.wait_for(set.dialog)) << qax.output();
  qax.type("\x1b");  // Esc in the dialog ends the program
  EXPECT_EQ(qax.wait_for_exit(), 0);
  EXPECT_EQ(test_support::read_bytes(dir_ / letter), "Hello\r\n");
  EXPECT_EQ(test_support::read_bytes(dir_ / (set.letter + ".BAK")), "Hello\r\n");

  e2e::pty_session recoder({recoder_path}, environment(locale), dir_.string());
  ASSERT_TRUE(recoder.wait_for(set.unset)) << recoder.output();
  recoder.type("\r");  // the file manager's panel over the folder
  ASSERT_TRUE(recoder.wait_for(set.panel)) << recoder.output();
  // The second Esc only once the screen behind the panel is back, since
  // two typed at once read as one Alt-Esc.
  const std::size_t before = recoder.output().size();
  recoder.type("\x1b");
  EXPECT_TRUE(recoder.wait_for_after(before, set.unset)) << recoder.output().substr(before);
  recoder.type("\x1b");
  EXPECT_EQ(recoder.wait_for_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(sets, each_named_set, ::testing::ValuesIn(named_sets),
                         [](const auto& info) { return test_name_of(info.param.charmap); });

}  // namespace
