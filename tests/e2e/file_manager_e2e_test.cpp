#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string recoder_path = e2e::suite_binary("recoder/app/recoder", RECODER_PATH);

class file_manager_e2e : public ::testing::Test {
 protected:
  file_manager_e2e() {
    fs::create_directory(dir_ / "Письма");
    // "Привет из письма" in code page 866.
    std::ofstream(dir_ / "Письма" / "письмо.txt", std::ios::binary)
        << "\x8F\xE0\xA8\xA2\xA5\xE2 \xA8\xA7 \xAF\xA8\xE1\xEC\xAC\xA0\r\n";
  }

  // A folder holding one file of 60 lines: the viewer shows a page of it,
  // so a key that moves on shows on its status line.
  fs::path sixty_lines_dir() const {
    fs::create_directory(dir_ / "Длинное");
    std::ofstream lines(dir_ / "Длинное" / "60.txt", std::ios::binary);
    for (int i = 1; i <= 60; ++i) lines << "line " << i << "\r\n";
    return dir_ / "Длинное";
  }

  const test_support::scratch_directory scratch_{"fm_e2e_"};
  const fs::path& dir_ = scratch_.path();
};

TEST_F(file_manager_e2e, picks_a_file_views_it_and_outlives_ctrl_c_in_the_viewer) {
  e2e::tmux_pane pane({recoder_path}, dir_.string());
  // The viewer beside the recoder is found: no dialog, the menu bar is up.
  ASSERT_TRUE(pane.wait_for_text("В ы б о p")) << pane.text();
  EXPECT_EQ(pane.text().find("Шеф"), std::string::npos) << pane.text();

  // Item 1: the panel over the directory the recoder was started in.
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("1 files Here")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("ПИСЬМА")) << pane.text();
  pane.send_keys({"Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("письмо   txt")) << pane.text();
  pane.send_keys({"Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("Файл письмо.txt")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("Привет из письма")) << pane.text();

  // Again: the panel starts where the file was picked, on the file.
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("\\ПИСЬМА")) << pane.text();
  pane.send_keys({"F3"});
  ASSERT_TRUE(pane.wait_for_text("1-1 / 1")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("Привет из письма")) << pane.text();

  // Ctrl-C ends the viewer, not the recoder: the panel is drawn again.
  pane.send_keys({"C-c"});
  ASSERT_TRUE(pane.wait_for_no_text("1-1 / 1")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("1 files Here")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("письмо   txt")) << pane.text();

  // Still running: Esc leaves the panel, Esc leaves the recoder.
  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_text("Файл письмо.txt")) << pane.text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

TEST_F(file_manager_e2e, the_viewers_keys_reach_the_viewer_alone_under_a_shell_without_job_control) {
  // The shell and the recoder share one process group: only the viewer's
  // own group, foreground while it runs, keeps Ctrl-C from the shell.
  e2e::tmux_pane pane({"sh", "-c", "\"$0\"; echo rc=$?", recoder_path}, sixty_lines_dir().string());
  ASSERT_TRUE(pane.wait_for_text("В ы б о p")) << pane.text();
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("60       txt")) << pane.text();
  pane.send_keys({"Down", "F3"});
  ASSERT_TRUE(pane.wait_for_text("1-24 / 60")) << pane.text();

  // Ctrl-Z: no shell could continue a stopped viewer, so it goes on and
  // takes the key that follows.
  pane.send_keys({"C-z", "End"});
  ASSERT_TRUE(pane.wait_for_text("37-60 / 60")) << pane.text();

  pane.send_keys({"C-c"});
  ASSERT_TRUE(pane.wait_for_no_text("37-60 / 60")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("60       txt")) << pane.text();
  EXPECT_EQ(pane.all_text().find("rc="), std::string::npos) << "the shell is still waiting\n" << pane.all_text();

  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_no_text("60       txt")) << pane.text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
  EXPECT_NE(pane.all_text().find("rc=0"), std::string::npos) << pane.all_text();
}

TEST_F(file_manager_e2e, ctrl_z_in_the_viewer_under_a_job_control_shell_stops_both_and_fg_brings_the_viewer_back) {
  e2e::tmux_pane shell({"bash", "--norc", "--noprofile", "-i"}, sixty_lines_dir().string());
  ASSERT_TRUE(shell.wait_for_text("bash-")) << "the prompt";
  shell.send_text("'" + recoder_path + "'");
  shell.send_keys({"Enter"});
  ASSERT_TRUE(shell.wait_for_text("В ы б о p")) << shell.text();
  shell.send_keys({"Enter"});
  ASSERT_TRUE(shell.wait_for_text("60       txt")) << shell.text();
  shell.send_keys({"Down", "F3"});
  ASSERT_TRUE(shell.wait_for_text("1-24 / 60")) << shell.text();

  // The shell gets the terminal and its prompt; fg gives it back to the
  // viewer, which takes the next key.
  shell.send_keys({"C-z"});
  ASSERT_TRUE(shell.wait_for_text("Stopped")) << shell.text();
  shell.send_text("fg");
  shell.send_keys({"Enter"});
  ASSERT_TRUE(shell.wait_for_no_text("Stopped")) << shell.text();
  shell.send_keys({"End"});
  ASSERT_TRUE(shell.wait_for_text("37-60 / 60")) << "the viewer has the terminal again\n" << shell.text();

  shell.send_keys({"Escape"});
  ASSERT_TRUE(shell.wait_for_text("60       txt")) << shell.text();
  shell.send_keys({"Escape"});
  ASSERT_TRUE(shell.wait_for_no_text("60       txt")) << shell.text();
  shell.send_keys({"Escape"});
  ASSERT_TRUE(shell.wait_for_no_text("В ы б о p")) << shell.text();
  shell.send_text("echo rc=$?");
  shell.send_keys({"Enter"});
  EXPECT_TRUE(shell.wait_for_text("rc=0")) << shell.text();
}

}  // namespace
