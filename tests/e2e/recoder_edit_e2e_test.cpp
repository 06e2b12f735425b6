// The editorial pass in a real terminal: a letter with a hyphenated line
// end is corrected with "remove hyphens, glue lines", the counts box is
// read, and the corrected letter and its backup are found on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string recoder_path = e2e::suite_binary("recoder/app/recoder", RECODER_PATH);

// "Ах, пере-", "нос и ещё", "одна строка." in CP866 with DOS line ends.
const std::string letter =
    "\x80\xE5, \xAF\xA5\xE0\xA5-\r\n\xAD\xAE\xE1 \xA8 \xA5\xE9\xF1\r\n\xAE\xA4\xAD\xA0 \xE1\xE2\xE0\xAE\xAA\xA0.\r\n";
const std::string corrected =
    "\x80\xE5, \xAF\xA5\xE0\xA5\xAD\xAE\xE1 \xA8 \xA5\xE9\xF1 \xAE\xA4\xAD\xA0 \xE1\xE2\xE0\xAE\xAA\xA0.\r\n";

class recoder_edit_e2e : public ::testing::Test {
 protected:
  recoder_edit_e2e() {
    std::ofstream(dir_ / "LETTER.TXT", std::ios::binary) << letter;
  }

  const test_support::scratch_directory scratch_{"recoder_edit_e2e_"};
  const fs::path& dir_ = scratch_.path();
};

TEST_F(recoder_edit_e2e, removing_hyphens_replaces_the_letter_and_keeps_it_as_sav) {
  e2e::tmux_pane pane({recoder_path, "LETTER.TXT"}, dir_.string());
  ASSERT_TRUE(pane.wait_for_text("║Koi =-> Alt  ║")) << pane.text();
  // Left leaves the code-mode menu for the run item, Left again opens the
  // editorial menu; the last correction is nine lines below the first.
  pane.send_keys({"Left"});
  ASSERT_TRUE(pane.wait_for_no_text("║Koi =-> Alt  ║")) << pane.text();
  pane.send_keys({"Left"});
  ASSERT_TRUE(pane.wait_for_text("Убpать пеpеносы, склеить стpоки")) << pane.text();
  pane.send_keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("Пеpед удалением пеpеносов pекомендуется убpать хвостовые пpобелы")) << pane.text();
  pane.send_keys({"Right"});
  ASSERT_TRUE(pane.wait_for_text("   П p а в к а   ")) << pane.text();
  ASSERT_TRUE(pane.wait_for_no_text("Убpать пеpеносы, склеить стpоки")) << pane.text();
  pane.send_keys({"Enter"});

  ASSERT_TRUE(pane.wait_for_text("Убpано      Склеено")) << pane.text();
  const std::string box = pane.text();
  EXPECT_NE(box.find("пеpеносов   стpок"), std::string::npos) << box;
  EXPECT_NE(box.find("DOS   1         2"), std::string::npos) << box;
  EXPECT_NE(box.find("UNIX  0         0"), std::string::npos) << box;

  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_no_text("Убpано      Склеено")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("Ах, перенос и ещё одна строка.")) << "the preview shows the corrected text\n"
                                                                     << pane.text();
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.TXT"), corrected);
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.sav"), letter);
  EXPECT_FALSE(fs::exists(dir_ / "LETTER.777"));

  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

}  // namespace
