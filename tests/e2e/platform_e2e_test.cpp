#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/tmux_pane.h"

namespace {

const std::string probe_path = e2e::suite_binary("tests/e2e/probe", PROBE_PATH);

class probe_test : public ::testing::Test {
 protected:
  explicit probe_test(std::vector<std::string> command = {probe_path}) : pane(std::move(command)) {}
  e2e::tmux_pane pane;
  int keys_read = 0;

  void SetUp() override { ASSERT_TRUE(pane.wait_for_text("Привет, мир!")) << pane.text(); }

  // The probe reports each key it reads on row 10 with a running count, so
  // each press is seen apart from the one before.
  void expect_key(std::string_view tmux_key, std::string_view dos_bytes, bool literal = false) {
    if (literal)
      pane.send_text(tmux_key);
    else
      pane.send_keys({tmux_key});
    const std::string report = "key " + std::to_string(++keys_read) + ": " + std::string(dos_bytes) + ".";
    EXPECT_TRUE(pane.wait_for_text(report)) << tmux_key << " should read as " << dos_bytes << "\n"
                                            << pane.rows()[9];
  }
};

TEST_F(probe_test, draws_box_lines_cyrillic_and_the_sixteen_backgrounds_with_the_cursor_hidden) {
  const auto rows = pane.rows();
  EXPECT_EQ(rows[0].substr(0, std::string("╔════╗").size() - 3), "╔════");
  EXPECT_TRUE(rows[1].starts_with("║ Привет, мир! ☺ ║")) << rows[1];
  EXPECT_TRUE(rows[2].starts_with("╚═")) << rows[2];
  EXPECT_EQ(rows[0].size(), std::string("╔╗").size() / 2 * 18 + 62) << "a row is 80 cells wide";

  const std::string styled = pane.styled_text();
  // The PC order of colours (blue before red) in the terminal's order; 8 to
  // 15 come from attribute bit 7 as bright backgrounds.
  const char* backgrounds[16] = {"40", "44", "42", "46", "41", "45", "43", "47",
                                 "100", "104", "102", "106", "101", "105", "103", "107"};
  for (int b = 0; b < 16; ++b) {
    const std::string cell = std::string("\x1b[") + backgrounds[b] + "m " + "0123456789ABCDEF"[b] + " ";
    EXPECT_NE(styled.find(cell), std::string::npos) << "background " << b;
  }
  EXPECT_NE(styled.find("\x1b[93m\x1b[41mЖёлтый на красном"), std::string::npos) << styled;
  EXPECT_EQ(pane.tmux({"display-message", "-p", "-t", "probe", "#{cursor_flag}"}), "0\n");
}

TEST_F(probe_test, every_key_arrives_as_its_dos_code) {
  struct key {
    const char* tmux_name;
    const char* dos_bytes;
  };
  const key keys[] = {
      {"F1", "00 3B"},     {"F2", "00 3C"},    {"F3", "00 3D"},    {"F4", "00 3E"},
      {"F5", "00 3F"},     {"F6", "00 40"},    {"F7", "00 41"},    {"F8", "00 42"},
      {"F9", "00 43"},     {"F10", "00 44"},   {"S-F3", "00 56"},  {"M-x", "00 2D"},
      {"M-a", "00 1E"},    {"M-q", "00 10"},   {"Up", "00 48"},    {"Down", "00 50"},
      {"Left", "00 4B"},   {"Right", "00 4D"}, {"Home", "00 47"},  {"End", "00 4F"},
      {"PPage", "00 49"},  {"NPage", "00 51"}, {"Enter", "0D"},    {"Escape", "1B"},
      {"BSpace", "08"},    {"Tab", "09"},      {"x", "78"},        {"Escape", "1B"},
  };
  for (const auto& k : keys) expect_key(k.tmux_name, k.dos_bytes);
}

// TERM often names another terminal than the one in use (xterm-256color
// inside tmux); the keys whose sequences then differ still arrive.
class probe_under_other_term : public probe_test, public ::testing::WithParamInterface<const char*> {
 protected:
  probe_under_other_term() : probe_test({"env", std::string("TERM=") + GetParam(), probe_path}) {}
};

TEST_P(probe_under_other_term, keys_arrive_and_colours_show) {
  for (const auto& [key, dos] : {std::pair{"F1", "00 3B"}, {"F5", "00 3F"}, {"S-F3", "00 56"},
                                  {"Home", "00 47"}, {"End", "00 4F"}, {"PPage", "00 49"},
                                  {"Up", "00 48"}, {"M-x", "00 2D"}, {"Escape", "1B"}})
    expect_key(key, dos);
  EXPECT_NE(pane.styled_text().find("\x1b[44m 1 "), std::string::npos) << "blue background";
}

INSTANTIATE_TEST_SUITE_P(terms, probe_under_other_term,
                         ::testing::Values("xterm-256color", "xterm", "screen", "linux"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(probe_test, typed_cyrillic_becomes_cp866) {
  expect_key("Ж", "86", true);
  expect_key("я", "EF", true);
  expect_key("ё", "F1", true);
  expect_key("Ё", "F0", true);
}

TEST_F(probe_test, a_normal_end_gives_the_terminal_back) {
  pane.send_keys({"q"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
  EXPECT_EQ(pane.text().find("Привет"), std::string::npos) << "the program's screen is gone";
}

TEST_F(probe_test, a_runtime_error_is_reported_after_the_terminal_is_given_back) {
  pane.send_keys({"r"});
  EXPECT_EQ(pane.wait_for_exit(), 7);
  const std::string after = pane.all_text();
  EXPECT_NE(after.find("Runtime error 7"), std::string::npos) << after;
  EXPECT_EQ(pane.text().find("Привет"), std::string::npos) << after;
}

TEST_F(probe_test, a_crash_gives_the_terminal_back_and_dies_of_its_signal) {
  pane.send_keys({"a"});
  EXPECT_EQ(pane.wait_for_exit(), 128 + SIGABRT);
  EXPECT_EQ(pane.text().find("Привет"), std::string::npos) << pane.text();
}

TEST_F(probe_test, ctrl_c_in_a_key_wait_ends_the_program_cleanly) {
  pane.send_keys({"C-c"});
  EXPECT_EQ(pane.wait_for_exit(), 128 + SIGINT);
  EXPECT_EQ(pane.text().find("Привет"), std::string::npos) << pane.text();
}

TEST_F(probe_test, a_stop_signal_unwinds_a_long_computation) {
  pane.send_keys({"s"});
  ASSERT_TRUE(pane.wait_for_text("working"));
  pane.signal(SIGTERM);
  EXPECT_EQ(pane.wait_for_exit(), 128 + SIGTERM);
  EXPECT_EQ(pane.text().find("working"), std::string::npos) << pane.text();
}

TEST_F(probe_test, a_hangup_in_a_key_wait_ends_the_program) {
  pane.signal(SIGHUP);
  EXPECT_EQ(pane.wait_for_exit(), 128 + SIGHUP);
}

// A terminal closed with no hang-up signal reaching the program ends it
// from its wait as the signal would: a key wait, and the wait for a
// terminal big enough.
TEST_F(probe_test, a_vanished_terminal_ends_a_key_wait_as_a_hangup_does) {
  EXPECT_EQ(pane.close_terminal(), 128 + SIGHUP);
}

TEST_F(probe_test, a_vanished_terminal_ends_the_wait_for_a_bigger_one) {
  pane.resize(60, 25);
  ASSERT_TRUE(pane.wait_for_text("Esc to quit")) << pane.text();
  EXPECT_EQ(pane.close_terminal(), 128 + SIGHUP);
}

TEST_F(probe_test, the_terminal_lent_to_a_child_program_comes_back_drawn_anew) {
  pane.send_keys({"v"});
  ASSERT_TRUE(pane.wait_for_text("child has the terminal")) << pane.text();
  // Two processes write here, as with a stop for the shell below.
  EXPECT_TRUE(pane.wait_for_no_text("Привет")) << pane.text();
  pane.send_keys({"Enter"});
  EXPECT_TRUE(pane.wait_for_text("Привет, мир!")) << pane.text();
  EXPECT_TRUE(pane.wait_for_text("key 1: 76.")) << "the key read before is drawn too";
  EXPECT_TRUE(pane.wait_for_no_text("child has the terminal")) << pane.text();
  keys_read = 1;
  expect_key("F2", "00 3C");
}

TEST(probe_job_control, ctrl_z_suspends_and_fg_brings_the_screen_back) {
  e2e::tmux_pane shell({"bash", "--norc", "--noprofile", "-i"});
  ASSERT_TRUE(shell.wait_for_text("bash-")) << "the prompt";
  shell.send_text(e2e::shell_quoted(probe_path));
  shell.send_keys({"Enter"});
  ASSERT_TRUE(shell.wait_for_text("Привет, мир!")) << shell.text();
  shell.send_keys({"C-z"});
  ASSERT_TRUE(shell.wait_for_text("Stopped")) << shell.text();
  // Under load the pane has once been read with "Stopped" already in it and
  // the program's screen not yet gone; what must hold is that the shell's
  // screen comes back, so that is waited for like everything else here.
  EXPECT_TRUE(shell.wait_for_no_text("Привет")) << "the shell's screen is back:\n" << shell.text();
  shell.send_text("fg");
  shell.send_keys({"Enter"});
  EXPECT_TRUE(shell.wait_for_text("Привет, мир!")) << shell.text();
  shell.send_keys({"F1"});
  EXPECT_TRUE(shell.wait_for_text("key 1: 00 3B.")) << shell.text();
}

TEST_F(probe_test, a_terminal_too_small_says_so_and_the_screen_comes_back_when_it_grows) {
  pane.resize(70, 20);
  ASSERT_TRUE(pane.wait_for_text("at least 80 columns and 25 rows")) << pane.text();
  pane.send_keys({"x"});  // not a key for the program while it cannot be seen
  pane.resize(80, 25);
  EXPECT_TRUE(pane.wait_for_text("Привет, мир!")) << pane.text();
  expect_key("F5", "00 3F");
}

TEST_F(probe_test, esc_while_too_small_ends_the_program) {
  // The message is wrapped to the width it has.
  pane.resize(40, 25);
  ASSERT_TRUE(pane.wait_for_text("\nleast 80 columns and 25 rows;")) << pane.text();
  ASSERT_TRUE(pane.wait_for_text("\nto quit.")) << pane.text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

}  // namespace
