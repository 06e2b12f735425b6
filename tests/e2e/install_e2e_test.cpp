// The suite as a user installs it: `cmake --install` into a fresh prefix,
// then the installed programs run from a directory outside the source and
// build trees, finding their own files where the installation put them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Output and exit status of a shell command line.
std::pair<std::string, int> run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A pipe that cannot be opened gives -1, which no exit code can equal, so a caller comparing
  // with 0 or another code sees a failure.
  if (pipe == nullptr) return {output, -1};
  char block[4096];
  // Reads until the command closes its end; a command that writes more than the pipe holds would
  // otherwise block. The block has no terminating zero, hence the explicit length.
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, got);
  const int status = ::pclose(pipe);
  // An exit with 3 gives 3; a command ended by a signal gives -1.
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The installation is made once and shared by the tests, so a test must not change anything under
// prefix_. What a test writes goes to work_, which is new for each test.
class installed_suite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_directory_.emplace("suite_prefix_");
    prefix_ = prefix_directory_->path();
    // The macros are string literals joined at compile time. Error output is merged in, so that a
    // failed installation explains itself in the assertion below.
    const auto [output, status] =
        run("'" CMAKE_COMMAND "' --install '" BUILD_DIR "' --prefix '" + prefix_.string() + "' 2>&1");
    ASSERT_EQ(status, 0) << output;
  }
  static void TearDownTestSuite() { prefix_directory_.reset(); }

  static inline std::optional<test_support::scratch_directory> prefix_directory_;
  static inline fs::path prefix_;
  const test_support::scratch_directory work_directory_{"suite_user_"};
  // Refers into work_directory_, which must therefore stay declared before it.
  const fs::path& work_ = work_directory_.path();
};

TEST_F(installed_suite, puts_programs_pages_and_data_in_their_places) {
  for (const char* file : {"bin/QAX_TEXT", "bin/encsniff", "share/man/man1/QAX_TEXT.1", "share/man/man1/encsniff.1",
                           "share/man/man1/recoder.1", "share/man/man1/WPVIEW.EXE.1",
                           "share/russian-text-suite/QAX-TEXT.HLP", "share/doc/russian-text-suite/README.md",
                           "share/doc/russian-text-suite/LICENSE", "share/bash-completion/completions/QAX_TEXT",
                           "share/bash-completion/completions/recoder", "share/bash-completion/completions/WPVIEW.EXE",
                           "share/bash-completion/completions/encsniff"})
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
}

// bash-completion as a user's shell has it, finding the installed file
// under the prefix's share/ as it finds /usr/local's; each line of the
// answer is one command line's candidates.
TEST_F(installed_suite, bash_completes_the_installed_programs_from_their_own_listings) {
  const fs::path loader = "/usr/share/bash-completion/bash_completion";
  if (!fs::exists(loader)) GTEST_SKIP() << "bash-completion is not installed (scripts/deps.sh test installs it)";
  // The function stands in for the Tab key: the last argument is the word being completed. For
  // "QAX_TEXT -o re" COMP_CWORD is 2, and the completion function, whose name is cut out of what
  // complete -p prints, gets the command, "re" and the word before it, "-o". Sorting by bytes and
  // joining with spaces makes one predictable line per call.
  const std::string script =
      "source " + loader.string() + "\n"
      "PATH='" + (prefix_ / "bin").string() + "':$PATH\n"
      "XDG_DATA_DIRS='" + (prefix_ / "share").string() + "'\n"
      "candidates() {\n"
      "  COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMPREPLY=()\n"
      "  __load_completion \"$1\" || return\n"
      "  local f=$(complete -p \"$1\" | sed -n 's/.*-F \\([^ ]*\\).*/\\1/p')\n"
      "  \"$f\" \"$1\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
      "  printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | paste -sd' '\n"
      "}\n"
      "candidates QAX_TEXT -o re\n"
      "candidates recoder -m dos-\n"
      "candidates recoder -e ''\n"
      "candidates encsniff +\n"
      "candidates WPVIEW.EXE --\n"
      "candidates QAX_TEXT -- -\n";
  // The temporary stream closes at the end of this statement, so the script is complete before
  // bash reads it.
  std::ofstream(work_ / "complete.bash") << script;
  // HOME points to the test's folder to keep the user's own completion settings out.
  const auto [output, status] =
      run("cd '" + work_.string() + "' && HOME='" + work_.string() + "' bash --norc complete.bash 2>&1");
  // This is the status of the last call alone; an earlier call that fails shows as a difference in
  // the output below.
  EXPECT_EQ(status, 0) << output;
  // Byte order puts +10 before +2. The last line is empty because a word after "--" gets no
  // switches offered.
  EXPECT_EQ(output,
            "reflow reflow-indented remove-empty\n"
            "dos-to-iso dos-to-koi dos-to-unix dos-to-win\n"
            "dehyphen glue help indent-2-spaces indent-space indent-tab squeeze-2-spaces squeeze-3-spaces "
            "trim-space unindent-space unindent-tab\n"
            "+1 +10 +11 +12 +13 +14 +2 +3 +4 +5 +6 +7 +8 +9 +a +i +k +m +u +w\n"
            "--help --version\n"
            "\n");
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
  // The second Esc must wait until the help is gone, as it is meant for the screen beneath.
  ASSERT_TRUE(pane.wait_for_no_text("переформирование текстовых файлов")) << pane.text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0) << pane.text();
}

}  // namespace
