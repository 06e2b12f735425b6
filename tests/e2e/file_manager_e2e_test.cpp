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

}  // namespace
