// The suite as a user installs it: `cmake --install` into a fresh prefix,
// then the installed programs run from a directory outside the source and
// build trees, finding their own files where the installation put them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

fs::path fresh_directory(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary directory";
  return pattern;
}

// Output and exit status of a shell command line.
std::pair<std::string, int> run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {output, -1};
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, got);
  const int status = ::pclose(pipe);
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class installed_suite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fresh_directory("suite_prefix_");
    const auto [output, status] =
        run("'" CMAKE_COMMAND "' --install '" BUILD_DIR "' --prefix '" + prefix_.string() + "' 2>&1");
    ASSERT_EQ(status, 0) << output;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(prefix_, ignored);
  }
  void SetUp() override { work_ = fresh_directory("suite_user_"); }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  static fs::path prefix_;
  fs::path work_;
};
fs::path installed_suite::prefix_;

TEST_F(installed_suite, puts_programs_pages_and_data_in_their_places) {
  for (const char* file : {"bin/QAX_TEXT", "bin/encsniff", "share/man/man1/QAX_TEXT.1", "share/man/man1/encsniff.1",
                           "share/man/man1/recoder.1", "share/man/man1/WPVIEW.EXE.1",
                           "share/russian-text-suite/QAX-TEXT.HLP"})
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
}

TEST_F(installed_suite, encsniff_gives_its_usage) {
  const auto [output, status] = run("cd '" + work_.string() + "' && '" + (prefix_ / "bin/encsniff").string() +
                                    "' -E -h");
  EXPECT_EQ(status, 0);
  EXPECT_NE(output.find("encsniff -E -[hH?]"), std::string::npos) << output;
}

TEST_F(installed_suite, qax_text_runs_from_a_users_folder_and_shows_the_installed_help) {
  fs::copy_file(fs::path(SAMPLES_DIR) / "letter.txt", work_ / "LETTER.TXT");
  e2e::tmux_pane pane({(prefix_ / "bin/QAX_TEXT").string(), "LETTER.TXT"}, work_.string());
  ASSERT_TRUE(pane.wait_for_text("все наоборот!")) << pane.text();
  pane.send_keys({"F1"});
  EXPECT_TRUE(pane.wait_for_text("переформирование текстовых файлов")) << pane.text();
  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_no_text("переформирование текстовых файлов")) << pane.text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0) << pane.text();
}

}  // namespace
