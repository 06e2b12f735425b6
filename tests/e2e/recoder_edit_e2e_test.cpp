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

// Starts "remove hyphens, glue lines" on the letter: Left leaves the
// code-mode menu for the run item, Left again opens the editorial menu;
// the last correction is nine lines below the first.
void start_hyphen_removal(e2e::tmux_pane& pane) {
  ASSERT_TRUE(pane.wait_for_text("║Koi =-> Alt  ║")) << pane.text();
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
}

TEST_F(recoder_edit_e2e, removing_hyphens_replaces_the_letter_and_keeps_it_as_sav) {
  e2e::tmux_pane pane({recoder_path, "LETTER.TXT"}, dir_.string());
  ASSERT_NO_FATAL_FAILURE(start_hyphen_removal(pane));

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
  EXPECT_FALSE(fs::exists(dir_ / ".LETTER.TXT.partial"));

  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

TEST_F(recoder_edit_e2e, a_second_recoder_correcting_the_same_letter_is_refused_and_the_letter_survives) {
  e2e::tmux_pane first({recoder_path, "LETTER.TXT"}, dir_.string());
  ASSERT_NO_FATAL_FAILURE(start_hyphen_removal(first));
  ASSERT_TRUE(first.wait_for_text("Убpано      Склеено")) << first.text();

  // The first pass waits in its counts box with the corrected letter
  // written beside it and the letter locked; the second cannot take the
  // lock and stops before it writes anything.
  e2e::tmux_pane second({recoder_path, "LETTER.TXT"}, dir_.string());
  ASSERT_NO_FATAL_FAILURE(start_hyphen_removal(second));
  ASSERT_TRUE(second.wait_for_text("НЕ МОГУ ОТКРЫТЬ ФАЙЛ")) << second.text();
  EXPECT_NE(second.text().find("С ИМЕНЕМ LETTER.TXT"), std::string::npos) << second.text();
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.TXT"), letter);
  EXPECT_FALSE(fs::exists(dir_ / "LETTER.sav"));

  first.send_keys({"Space"});
  ASSERT_TRUE(first.wait_for_text("Ах, перенос и ещё одна строка.")) << first.text();
  second.send_keys({"Space"});
  ASSERT_TRUE(second.wait_for_no_text("НЕ МОГУ ОТКРЫТЬ ФАЙЛ")) << second.text();
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.TXT"), corrected);
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.sav"), letter);
  EXPECT_FALSE(fs::exists(dir_ / ".LETTER.TXT.partial"));

  first.send_keys({"Escape"});
  second.send_keys({"Escape"});
  EXPECT_EQ(first.wait_for_exit(), 0);
  EXPECT_EQ(second.wait_for_exit(), 0);
}

}  // namespace
