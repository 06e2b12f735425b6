// The viewer as the terminal receives it: characters CP866 lacks drawn as
// themselves in UTF-8 and as their look-alikes in KOI8-R, a pipe viewed
// with the keys read from the terminal, and the command line's answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/quiet_command.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string viewer_path = e2e::suite_binary("recoder/app/WPVIEW.EXE", WPVIEW_PATH);

// Each test gets its own directory with LETTER.TXT in it and starts the viewer there, so files are
// named without a path.
class viewer_e2e : public ::testing::Test {
 protected:
  // The 5 after the euro sign is written \x35 because a hex escape takes in every hex digit that
  // follows it: \xAC5 would be read as one number too large for a char.
  viewer_e2e() {
    // « ё ж » — € and a wide letter, in UTF-8.
    std::ofstream(dir_ / "LETTER.TXT", std::ios::binary)
        << "\xC2\xAB\xD1\x91\xD0\xB6\xC2\xBB \xE2\x80\x94 \xE2\x82\xAC\x35 \xE8\xAA\x9E!\n";
  }

  std::vector<std::string> environment(const std::string& locale) const {
    return {"TERM=xterm", "PATH=/usr/bin:/bin", "HOME=" + dir_.string(), "LOCPATH=" + dir_.string(),
            "LC_ALL=" + locale};
  }

  const test_support::scratch_directory scratch_{"viewer e2e Тест "};
  // A reference into scratch_, so scratch_ has to stay declared before it: members are set up in
  // the order they are declared.
  const fs::path& dir_ = scratch_.path();
};

TEST_F(viewer_e2e, characters_beyond_the_code_page_are_drawn_as_themselves_in_utf8) {
  e2e::pty_session viewer({viewer_path, "LETTER.TXT"}, environment("C.UTF-8"), dir_.string());
  for (const char* piece : {"\xC2\xAB\xD1\x91\xD0\xB6\xC2\xBB", "\xE2\x80\x94", "\xE2\x82\xAC\x35", "\xE8\xAA\x9E"})
    EXPECT_TRUE(viewer.wait_for(piece)) << piece << "\n" << viewer.output();
  EXPECT_TRUE(viewer.wait_for("UTF-8"));
  viewer.type("q");
  EXPECT_EQ(viewer.wait_for_exit(), 0);
}

TEST_F(viewer_e2e, and_as_their_look_alikes_in_koi8r) {
  // The output path ends in the locale name that LC_ALL asks for, and its folder is the one
  // LOCPATH names; the three have to agree.
  if (!test_support::ran_quietly({"localedef", "-i", "ru_RU", "-f", "KOI8-R", (dir_ / "ru_RU.KOI8-R").string()}))
    GTEST_SKIP() << "cannot make the KOI8-R locale with localedef";
  e2e::pty_session viewer({viewer_path, "LETTER.TXT"}, environment("ru_RU.KOI8-R"), dir_.string());
  // ё and ж in KOI8-R, the rest the stand-ins of CP866.
  EXPECT_TRUE(viewer.wait_for("\"\xA3\xD6\" - E5 ?")) << viewer.output();
  viewer.type("q");
  EXPECT_EQ(viewer.wait_for_exit(), 0);
  EXPECT_EQ(viewer.output().find("\xC2\xAB"), std::string::npos) << "UTF-8 sent to a KOI8-R terminal";
}

TEST_F(viewer_e2e, a_pipe_is_viewed_with_the_keys_from_the_terminal) {
  // The shell takes the argument after the script as $0, so the path needs no quoting of its own.
  // The pipeline's exit status is that of its last command, the viewer, and \320\266 is ж in
  // UTF-8.
  e2e::pty_session viewer({"/bin/sh", "-c", "printf 'first piped line\\n\\320\\266\\n' | \"$0\"", viewer_path},
                          environment("C.UTF-8"), dir_.string());
  EXPECT_TRUE(viewer.wait_for("first piped line")) << viewer.output();
  EXPECT_TRUE(viewer.wait_for("\xD0\xB6"));
  // The pipe is the viewer's standard input, so this q can reach it only through the terminal.
  viewer.type("q");
  EXPECT_EQ(viewer.wait_for_exit(), 0);
}

TEST_F(viewer_e2e, the_command_line_answers_without_a_screen) {
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
    const char* said;
  } lines[] = {
      {{"--help"}, 0, "usage: WPVIEW.EXE"},
      {{"--version"}, 0, "WPVIEW.EXE 1.0.0"},
      {{"-x", "LETTER.TXT"}, 2, "usage: WPVIEW.EXE"},
      {{"-e", "ebcdic", "LETTER.TXT"}, 2, "no encoding \"ebcdic\""},
      {{"LETTER.TXT", "OTHER.TXT"}, 2, "one file at a time"},
  };
  for (const auto& line : lines) {
    std::vector<std::string> command{viewer_path};
    command.insert(command.end(), line.arguments.begin(), line.arguments.end());
    e2e::pty_session viewer(command, environment("C.UTF-8"), dir_.string());
    // No key is typed here, so a viewer that opened its screen and waited would not pass.
    EXPECT_EQ(viewer.wait_for_exit(), line.exit_code) << line.arguments.front();
    EXPECT_NE(viewer.output().find(line.said), std::string::npos) << viewer.output();
  }
}

TEST_F(viewer_e2e, dash_e_forces_the_encoding) {
  // Съешь in KOI8-R, one byte for each letter; below, the same letters are expected as pairs, F3
  // becoming D0 A1.
  std::ofstream(dir_ / "KOI.TXT", std::ios::binary) << "\xF3\xDF\xC5\xDB\xD8\n";
  e2e::pty_session viewer({viewer_path, "-e", "koi8-r", "KOI.TXT"}, environment("C.UTF-8"), dir_.string());
  EXPECT_TRUE(viewer.wait_for("\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C")) << viewer.output();
  EXPECT_TRUE(viewer.wait_for("KOI8-R"));
  viewer.type("q");
  EXPECT_EQ(viewer.wait_for_exit(), 0);
}

}  // namespace
