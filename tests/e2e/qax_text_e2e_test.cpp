#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

const std::string qax_text_path = e2e::suite_binary("reformatter/app/QAX_TEXT", QAX_TEXT_PATH);
const fs::path samples = SAMPLES_DIR;

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class qax_text_e2e : public ::testing::Test {
 protected:
  qax_text_e2e() {
    std::string pattern = (fs::temp_directory_path() / "qax_e2e_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary directory";
    dir_ = pattern;
    fs::copy_file(samples / "letter.koi", dir_ / "LETTER.KOI");
  }
  ~qax_text_e2e() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
};

TEST_F(qax_text_e2e, converts_the_koi8_sample_and_ends_cleanly) {
  e2e::tmux_pane pane({qax_text_path, "LETTER.KOI"}, dir_.string());
  ASSERT_TRUE(pane.wait_for_text("КОИ -> ASCII (░▒▓╨╤╥)")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("880 b")) << pane.text();
  EXPECT_TRUE(pane.rows()[0].starts_with("╔═")) << pane.text();
  EXPECT_TRUE(pane.rows()[23].starts_with("║  <F2> - все наоборот! <Shift><F3> Загр.нов.файл"))
      << pane.text();
  // KOI8-R read as CP866 is not yet the letter.
  EXPECT_EQ(pane.text().find("Здравствуй"), std::string::npos);

  // Position 6, "КОИ -> ASCII", is one step right of the first.
  pane.send_keys({"Right", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("║Здравствуй, дорогой Алексей!")) << pane.text();
  EXPECT_NE(pane.rows()[6].find("Пишу тебе из нашего маленького города"), std::string::npos) << pane.text();

  EXPECT_EQ(read_bytes(dir_ / "LETTER.KOI"), read_bytes(samples / "letter.txt"));
  EXPECT_EQ(read_bytes(dir_ / "LETTER.BAK"), read_bytes(samples / "letter.koi"));

  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
  EXPECT_EQ(pane.text().find("Программный"), std::string::npos) << pane.text();
  EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}), "0\n");
}

}  // namespace
