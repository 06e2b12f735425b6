// Ctrl-S in a full-screen program is a key like any other: the terminal
// does not freeze the screen until Ctrl-Q.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/scratch_directory.h"

namespace {

using namespace std::chrono_literals;

const std::string qax_text_path = e2e::suite_binary("reformatter/app/QAX_TEXT", QAX_TEXT_PATH);

// The menu's highlight is black on light green, which tmux reports as a
// bright green background ahead of the item's text.
const std::string highlight = "\x1b[102m";

bool wait_for_highlight_on(e2e::tmux_pane& pane, const std::string& item) {
  const auto end = std::chrono::steady_clock::now() + e2e::default_deadline;
  while (pane.styled_text().find(highlight + item) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

TEST(flow_control_e2e, ctrl_s_in_the_menu_leaves_the_screen_moving) {
  const test_support::scratch_directory dir("flow_e2e_");
  std::ofstream(dir.path() / "LETTER.TXT", std::ios::binary) << "Hello\r\n";
  e2e::tmux_pane pane({qax_text_path, "LETTER.TXT"}, dir.path().string());
  ASSERT_TRUE(wait_for_highlight_on(pane, "  Разбить на строки")) << pane.styled_text();
  pane.send_keys({"C-s", "Down"});
  EXPECT_TRUE(wait_for_highlight_on(pane, "   Убрать переносы")) << pane.styled_text();
  pane.send_keys({"Escape"});
  EXPECT_EQ(pane.wait_for_exit(), 0);
}

// Stopped with Ctrl-Z, the shell has its own modes, flow control included;
// brought back with fg, Ctrl-S is a key again.
TEST(flow_control_e2e, the_shell_has_flow_control_while_the_program_is_stopped) {
  e2e::tmux_pane shell({"bash", "--norc", "--noprofile", "-i"});
  ASSERT_TRUE(shell.wait_for_text("bash-")) << "the prompt";
  shell.send_text(e2e::shell_quoted(qax_text_path) + " /nonexistent/LETTER.TXT");
  shell.send_keys({"Enter"});
  // No such file: the dialog opens over the current directory.
  ASSERT_TRUE(shell.wait_for_text("Open a File")) << shell.text();
  shell.send_keys({"C-z"});
  ASSERT_TRUE(shell.wait_for_text("Stopped")) << shell.text();
  shell.send_text("stty -a | grep -o -e ' -ixon' -e ' ixon' | sed 's/^ /flow:/'");
  shell.send_keys({"Enter"});
  EXPECT_TRUE(shell.wait_for_text("flow:ixon")) << shell.text();
  shell.send_keys({"C-l"});
  shell.send_text("fg");
  shell.send_keys({"Enter"});
  ASSERT_TRUE(shell.wait_for_text("Open a File")) << shell.text();
  shell.send_keys({"C-s", "Escape"});
  // Esc in the dialog, then the menu's usage box waits for a key.
  EXPECT_TRUE(shell.wait_for_text("HЕ HАЙДЕH")) << shell.text();
}

}  // namespace
