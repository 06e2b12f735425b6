/*
 * Runs the recoder in a tmux pane on a private copy of a KOI8-R sample and checks both the screen
 * and the files left on disk. The fixture makes that copy afresh for each test. Both tests drive
 * the menus by keys and wait for the text of each step before sending the next key, since the
 * program draws in its own time. One follows a conversion to its normal end; the other interrupts
 * a pass that is still writing.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string recoder_path = e2e::suite_binary("recoder/app/recoder", RECODER_PATH);
const fs::path samples = SAMPLES_DIR;

class recoder_e2e : public ::testing::Test {
 protected:
  recoder_e2e() {
    fs::copy_file(samples / "letter.koi", dir_ / "LETTER.KOI");
  }

  const test_support::scratch_directory scratch_{"recoder_e2e_"};
  // Bound to scratch_, so it must stay declared after it; members are initialised in declaration
  // order, and both are ready when the constructor body copies the sample.
  const fs::path& dir_ = scratch_.path();
};

TEST_F(recoder_e2e, recodes_the_koi8_sample_to_cp866_and_ends_cleanly) {
  e2e::tmux_pane pane({recoder_path, "LETTER.KOI"}, dir_.string());
  ASSERT_TRUE(pane.wait_for_text("║Koi =-> Alt  ║")) << pane.text();
  EXPECT_TRUE(pane.wait_for_text(" Файл LETTER.KOI")) << pane.text();
  EXPECT_EQ(pane.text().find("Здравствуй"), std::string::npos) << "KOI8-R shown as CP866 at first";

  // "Koi =-> Alt" is four lines below the first mode; Enter picks it, Left
  // goes to the run item and builds the table the preview then shows.
  pane.send_keys({"Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("Пеpекодиpовка  Koi =-> Alt")) << pane.text();
  pane.send_keys({"Left"});
  ASSERT_TRUE(pane.wait_for_text(" Здравствуй, дорогой Алексей!")) << pane.text();
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("║      C Д E Л A H O     ║")) << pane.text();
  // The result goes to a new file beside the source, and the source must keep its KOI8-R bytes.
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.k_a"), test_support::read_bytes(samples / "letter.txt"));
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.KOI"), test_support::read_bytes(samples / "letter.koi"));

  pane.send_keys({"Space"});
  // Escape waits until the box is gone, so that it cannot be taken as the key that closes the box.
  ASSERT_TRUE(pane.wait_for_no_text("C Д E Л A H O")) << pane.text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
  EXPECT_EQ(pane.text().find("П Е Р Е К О Д И Р О В Щ И К"), std::string::npos) << pane.text();
  EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}), "0\n");
}

TEST_F(recoder_e2e, ctrl_c_during_a_long_pass_ends_it_at_once_and_leaves_only_the_text) {
  // A gigabyte text (the letter, then a hole the file system does not
  // store), so that the pass is still running when the signal comes.
  constexpr std::uintmax_t gigabyte = std::uintmax_t{1} << 30;
  fs::resize_file(dir_ / "LETTER.KOI", gigabyte);
  e2e::tmux_pane pane({recoder_path, "LETTER.KOI"}, dir_.string());
  ASSERT_TRUE(pane.wait_for_text("║Koi =-> Alt  ║")) << pane.text();
  pane.send_keys({"Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("Пеpекодиpовка  Koi =-> Alt")) << pane.text();
  pane.send_keys({"Left"});
  ASSERT_TRUE(pane.wait_for_text(" Здравствуй, дорогой Алексей!")) << pane.text();
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("Ушeл  в  paбoтy")) << pane.text();
  // For a file not yet there, file_size sets the error code and returns the largest uintmax_t, so
  // the size test alone would pass too early.
  ASSERT_TRUE(e2e::poll_until(e2e::default_deadline, [&] {
    std::error_code missing;
    const std::uintmax_t written = fs::file_size(dir_ / ".LETTER.k_a.partial", missing);
    return !missing && written > 0;
  })) << "the pass writes";

  pane.signal(SIGINT);
  // The one-second deadline is what checks "at once"; the status expected is 128 + 2 = 130.
  EXPECT_EQ(pane.wait_for_exit(std::chrono::seconds(1)), 128 + SIGINT) << pane.text();
  EXPECT_FALSE(fs::exists(dir_ / "LETTER.k_a"));
  EXPECT_FALSE(fs::exists(dir_ / ".LETTER.k_a.partial"));
  EXPECT_EQ(fs::file_size(dir_ / "LETTER.KOI"), gigabyte);
  const std::string letter = test_support::read_bytes(samples / "letter.koi");
  std::ifstream text(dir_ / "LETTER.KOI", std::ios::binary);
  // Only the letter's length is read back, not the whole gigabyte. A short read would leave zeros
  // in the buffer and fail the comparison.
  std::string head(letter.size(), '\0');
  text.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head, letter);
  EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}), "0\n") << "the terminal is given back";
}

}  // namespace
