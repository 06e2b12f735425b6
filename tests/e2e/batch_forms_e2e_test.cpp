// The built programs' batch forms as cron or a pipe runs them: in a session
// of their own without a controlling terminal, standard input empty, the
// error stream a file; in a folder whose name has spaces and Cyrillic.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

class batch_forms : public ::testing::Test {
 protected:
  // Runs `program` with `arguments` (already quoted for the shell) in the
  // folder; gives the exit code, the error stream in `errors`.
  int run(const char* program, const std::string& arguments, std::string& errors) {
    const std::string command = "cd '" + dir_.path().string() + "' && setsid -w '" + program + "' " + arguments +
                                " </dev/null >/dev/null 2>'" + dir_.host("errors").string() + "'";
    const int status = std::system(command.c_str());
    errors = dir_.read("errors");
    fs::remove(dir_.host("errors"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const test_support::scratch_directory dir_{"пакет писем "};
};

// Long enough that a terminal would be shown its progress.
std::string long_koi_letter() {
  std::string text;
  while (text.size() < (3 << 20)) text += "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!\r\n";
  return text;
}

TEST_F(batch_forms, run_without_a_terminal_and_write_only_their_reports_to_a_redirected_stream) {
  const std::string text = long_koi_letter();
  dir_.write("письмо1.txt", text);
  dir_.write("-письмо2.txt", text);
  std::string errors;
  EXPECT_EQ(run(RECODER_PATH, "-m koi-to-dos -- 'письмо1.txt' '-письмо2.txt'", errors), 0);
  EXPECT_EQ(errors.find('\x1b'), std::string::npos) << "no progress line when redirected";
  EXPECT_NE(errors.find("recoder: письмо1.txt: koi-to-dos (5): "), std::string::npos) << errors;
  EXPECT_NE(errors.find("recoder: -письмо2.txt: koi-to-dos (5): "), std::string::npos) << errors;
  EXPECT_EQ(fs::file_size(dir_.host("письмо1.k_a")), text.size());
  EXPECT_TRUE(dir_.read("-письмо2.k_a") == dir_.read("письмо1.k_a"));

  EXPECT_EQ(run(QAX_TEXT_PATH, "-o koi-to-dos 'письмо1.txt' nosuch.txt", errors), 1);
  EXPECT_EQ(errors.find('\x1b'), std::string::npos);
  EXPECT_NE(errors.find("QAX_TEXT: письмо1.txt: koi-to-dos (A6): "), std::string::npos) << errors;
  EXPECT_NE(errors.find("QAX_TEXT: nosuch.txt: not done: file not found"), std::string::npos) << errors;
  EXPECT_TRUE(dir_.read("письмо1.BAK") == text);

  EXPECT_EQ(run(QAX_TEXT_PATH, "-o B9 'письмо1.txt'", errors), 2);
  EXPECT_EQ(run(RECODER_PATH, "-x 'письмо1.txt'", errors), 2);
  EXPECT_NE(errors.find("unknown switch -x"), std::string::npos) << errors;
}

}  // namespace
