// The four programs' command lines as a Linux user tries them: the version
// and the help on standard output, a mistyped switch named on the error
// stream, an answer that standard output cannot take, and the messages of
// a locale without Russian letters, in English.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace {

struct outcome {
  int code = -1;
  std::string out, err;
};

struct program {
  const char* name;
  const char* path;
  const char* screens;      // the bracketed note of --version, empty for none
  int usage_error;          // the exit code of a mistyped switch
  std::vector<std::string> listings;  // further answers on standard output
};

const program programs[] = {
    {"QAX_TEXT", QAX_TEXT_PATH, " (screens of version 2.1)", 2, {"-o help"}},
    {"recoder", RECODER_PATH, " (screens of version 4.0)", 2, {"-m help", "-e help"}},
    {"WPVIEW.EXE", WPVIEW_PATH, "", 2, {}},
    // encsniff's usage errors end with 1, as the program always has.
    {"encsniff", ENCSNIFF_PATH, " (switches of version 2.6)", 1, {"-h", "-H", "-v", "-l letter"}},
};

class command_lines : public ::testing::Test {
 protected:
  command_lines() { dir_.write("letter", "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!\n"); }

  // `arguments` and `environment` are shell text; standard input is the
  // file `input` of the folder, standard output `output` unless empty.
  outcome run(const program& p, const std::string& arguments, const std::string& environment = "LC_ALL=C.UTF-8",
              const std::string& output = "", const std::string& input = "/dev/null") {
    const std::string out = output.empty() ? "'" + dir_.host("out").string() + "'" : output;
    const std::string command = "cd '" + dir_.path().string() + "' && env " + environment + " '" + p.path + "' " +
                                arguments + " <'" + input + "' >" + out + " 2>'" + dir_.host("err").string() + "'";
    const int status = std::system(command.c_str());
    outcome result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir_.read("out"), dir_.read("err")};
    std::filesystem::remove(dir_.host("out"));
    std::filesystem::remove(dir_.host("err"));
    return result;
  }

  // The locale `name` ("en_US.ISO-8859-1") made in the test's own folder,
  // as environment settings for `run`; empty when localedef cannot.
  std::string made_locale(const std::string& source, const std::string& charmap) {
    const std::string made = "localedef -i " + source + " -f " + charmap + " '" +
                             dir_.host(source + "." + charmap).string() + "' >/dev/null 2>&1";
    if (std::system(made.c_str()) != 0) return "";
    return "LOCPATH='" + dir_.path().string() + "' LC_ALL=" + source + "." + charmap;
  }

  const test_support::scratch_directory dir_{"командная строка "};
};

bool ascii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

TEST_F(command_lines, version_and_help_answer_on_standard_output_and_a_bad_switch_on_the_error_stream) {
  for (const program& p : programs) {
    SCOPED_TRACE(p.name);
    const outcome version = run(p, "--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string(p.name) + " " SUITE_VERSION + p.screens + "\n");
    EXPECT_EQ(version.err, "");

    const outcome help = run(p, "--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const outcome bad = run(p, "--versoin letter");
    EXPECT_EQ(bad.code, p.usage_error);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("--versoin"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.host("--versoin")));
  }
}

TEST_F(command_lines, an_answer_that_standard_output_cannot_take_is_said_and_ends_with_1) {
  for (const program& p : programs) {
    std::vector<std::string> answers{"--help", "--version"};
    answers.insert(answers.end(), p.listings.begin(), p.listings.end());
    for (const std::string& arguments : answers) {
      SCOPED_TRACE(std::string(p.name) + " " + arguments);
      const outcome full = run(p, arguments, "LC_ALL=C.UTF-8", "/dev/full");
      EXPECT_EQ(full.code, 1);
      EXPECT_EQ(full.err, std::string(p.name) + ": standard output: No space left on device\n");
    }
  }
}

// The work is done, but a run whose report is lost does not end as a
// success.
TEST_F(command_lines, a_report_that_the_error_stream_cannot_take_fails_the_run) {
  struct reported {
    const program& p;
    std::string arguments, written;
  };
  const reported runs[] = {
      {programs[0], "-o koi-to-dos letter", "letter.BAK"},
      {programs[1], "-m koi-to-dos letter", "letter.k_a"},
      {programs[3], "-k letter letter.koi", "letter.koi"},
  };
  for (const reported& r : runs) {
    SCOPED_TRACE(std::string(r.p.name) + " " + r.arguments);
    const std::string command = "cd '" + dir_.path().string() + "' && '" + r.p.path + "' " + r.arguments +
                                " </dev/null >/dev/null 2>/dev/full";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_TRUE(dir_.exists(r.written));
  }
}

TEST_F(command_lines, encsniff_reads_and_writes_standard_streams_named_by_a_dash) {
  const program& encsniff = programs[3];
  dir_.write("win", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
  const outcome piped = run(encsniff, "+w -k - -", "LC_ALL=C.UTF-8", "", "win");
  EXPECT_EQ(piped.code, 0);
  EXPECT_EQ(piped.out, "\xF0\xD2\xC9\xD7\xC5\xD4\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.host("-")));
}

TEST_F(command_lines, a_locale_without_russian_letters_gets_every_stream_message_in_english) {
  std::vector<std::string> locales{"LC_ALL=C"};
  if (const std::string latin1 = made_locale("en_US", "ISO-8859-1"); !latin1.empty()) locales.push_back(latin1);
  else ADD_FAILURE() << "localedef cannot make en_US.ISO-8859-1 (scripts/deps.sh test installs locales)";
  struct expected {
    const program& p;
    std::string arguments, stream_text;
    bool on_error_stream;
  };
  const expected cases[] = {
      {programs[0], "-o help", "  A1  split           split long lines\n", false},
      {programs[1], "-e help", "    9  glue              glue the lines of a paragraph\n", false},
      {programs[1], "-m help", "    5  koi-to-dos        KOI8-R -> CP866\n", false},
      {programs[2], "-x", "WPVIEW.EXE: unknown switch -x\n", true},
      {programs[3], "-h", "Usage:\n", false},
      {programs[3], "-x", "encsniff: unknown switch -x\nUsage:\n", true},
      {programs[3], "-k letter letter.koi", "Guessed input encoding: koi8-r\nOutput encoding: koi8-r\n", true},
  };
  for (const std::string& locale : locales) {
    for (const expected& e : cases) {
      SCOPED_TRACE(locale + " " + e.p.name + " " + e.arguments);
      const outcome result = run(e.p, e.arguments, locale);
      const std::string& stream = e.on_error_stream ? result.err : result.out;
      EXPECT_NE(stream.find(e.stream_text), std::string::npos) << stream;
      EXPECT_TRUE(ascii(stream)) << stream;
    }
  }
}

}  // namespace
