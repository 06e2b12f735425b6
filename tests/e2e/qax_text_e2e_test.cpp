#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string qax_text_path = e2e::suite_binary("reformatter/app/QAX_TEXT", QAX_TEXT_PATH);
const fs::path samples = SAMPLES_DIR;

class qax_text_e2e : public ::testing::Test {
 protected:
  qax_text_e2e() {
    fs::copy_file(samples / "letter.koi", dir_ / "LETTER.KOI");
  }

  const test_support::scratch_directory scratch_{"qax_e2e_"};
  const fs::path& dir_ = scratch_.path();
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

  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.KOI"), test_support::read_bytes(samples / "letter.txt"));
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.BAK"), test_support::read_bytes(samples / "letter.koi"));

  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
  EXPECT_EQ(pane.text().find("Программный"), std::string::npos) << pane.text();
  EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}), "0\n");
}

// The menu of LETTER.KOI once it is drawn, as text.
std::string menu_of(e2e::tmux_pane& pane) {
  EXPECT_TRUE(pane.wait_for_text("КОИ -> ASCII (░▒▓╨╤╥)")) << pane.text();
  EXPECT_TRUE(pane.wait_for_text("880 b")) << pane.text();
  return pane.text();
}

TEST_F(qax_text_e2e, calculator_divides_and_leaves_the_menu_as_it_was) {
  e2e::tmux_pane pane({qax_text_path, "LETTER.KOI"}, dir_.string());
  const std::string menu = menu_of(pane);
  pane.send_keys({"F3"});
  ASSERT_TRUE(pane.wait_for_text("╔═ГЕРН═════[Calculator]╗")) << pane.text();
  pane.send_text("1/3");
  pane.send_keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("0.3333333333")) << pane.text();
  EXPECT_NE(pane.rows()[6].find("║       0.3333333333   ║"), std::string::npos) << pane.text();
  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_no_text("[Calculator]")) << pane.text();
  EXPECT_EQ(pane.text(), menu);
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

// A desk calculator is worked from the keypad: tmux sends its keys as the
// terminal does in application keypad mode, which the screen asks for.
TEST_F(qax_text_e2e, calculator_adds_from_the_keypad) {
  e2e::tmux_pane pane({qax_text_path, "LETTER.KOI"}, dir_.string());
  menu_of(pane);
  pane.send_keys({"F3"});
  ASSERT_TRUE(pane.wait_for_text("╔═ГЕРН═════[Calculator]╗")) << pane.text();
  pane.send_keys({"KP1", "KP2", "KP+", "KP3", "KPEnter"});
  ASSERT_TRUE(pane.wait_for_text("║                 15   ║")) << pane.text();
  pane.send_keys({"KP*", "KP2", "KPEnter"});
  ASSERT_TRUE(pane.wait_for_text("║                 30   ║")) << pane.text();
  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_no_text("[Calculator]")) << pane.text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

// The menu waits for a key while the flag waves; a terminal that goes away
// meanwhile, with no hang-up signal reaching the program, ends it as the
// signal would.
TEST_F(qax_text_e2e, a_vanished_terminal_ends_the_menu_as_a_hangup_does) {
  e2e::tmux_pane pane({qax_text_path, "LETTER.KOI"}, dir_.string());
  menu_of(pane);
  EXPECT_EQ(pane.close_terminal(), 128 + SIGHUP);
  EXPECT_EQ(test_support::read_bytes(dir_ / "LETTER.KOI"), test_support::read_bytes(samples / "letter.koi"));
}

// The test's own directory holds no help file: the one built beside the
// program is shown.
TEST_F(qax_text_e2e, help_from_a_directory_without_a_help_file_shows_the_shipped_one) {
  ASSERT_FALSE(fs::exists(dir_ / "QAX-TEXT.HLP"));
  e2e::tmux_pane pane({qax_text_path, "LETTER.KOI"}, dir_.string());
  const std::string menu = menu_of(pane);
  pane.send_keys({"F1"});
  ASSERT_TRUE(pane.wait_for_text("QAX_TEXT - переформирование текстовых файлов")) << pane.text();
  EXPECT_NE(pane.text().find("Клавиши меню"), std::string::npos) << pane.text();
  // Page by page, no line scrolls away unseen: the echo parts' names stand
  // on the third page.
  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_text("Копия файла")) << pane.text();
  pane.send_keys({"Space"});
  ASSERT_TRUE(pane.wait_for_text("рядом появляются файлы ИМЯ.000, ИМЯ.001 и так далее")) << pane.text();
  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_no_text("ИМЯ.000")) << pane.text();
  EXPECT_EQ(pane.text(), menu);
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

TEST_F(qax_text_e2e, calendar_shows_this_month_with_today_marked) {
  static constexpr std::array<const char*, 12> months = {
      "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь",
      "Ноябрь", "Декабрь"};
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  const std::string day = (today.tm_mday < 10 ? " " : "") + std::to_string(today.tm_mday);
  const int year = today.tm_year % 100;
  const std::string title =
      std::string(" ") + months[today.tm_mon] + " " + (year < 10 ? " " : "") + std::to_string(year) + " ";

  e2e::tmux_pane pane({qax_text_path, "LETTER.KOI"}, dir_.string());
  const std::string menu = menu_of(pane);
  pane.send_keys({"F4"});
  ASSERT_TRUE(pane.wait_for_text(title)) << pane.text();
  EXPECT_TRUE(pane.wait_for_text("│Пон")) << pane.text();
  // Today's number is the one on cyan.
  EXPECT_NE(pane.styled_text().find("\x1b[46m" + day), std::string::npos) << pane.styled_text();
  pane.send_keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_no_text(title)) << pane.text();
  EXPECT_EQ(pane.text(), menu);
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

}  // namespace
