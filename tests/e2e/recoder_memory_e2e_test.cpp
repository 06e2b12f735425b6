// The recoder started under memory limits from too little to load it to
// enough: at each it is refused with a message, shows its no-memory box
// or starts, and it never aborts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/scratch_directory.h"

namespace {

using namespace std::chrono_literals;

const std::string recoder_path = e2e::suite_binary("recoder/app/recoder", RECODER_PATH);
constexpr std::string_view no_memory_box = "MAЛO  ПAMЯTИ";
// The code-mode menu, open over the loaded file.
constexpr std::string_view started_on_the_file = "║Koi =-> Alt  ║";

TEST(recoder_memory_e2e, under_a_memory_limit_it_shows_the_box_or_starts_and_never_aborts) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's shadow memory cannot be had under a limit";
#endif
  const test_support::scratch_directory scratch{"recoder_memory_"};
  scratch.write("A.TXT", "text\r\n");
  bool box_seen = false, start_seen = false;
  // Kilobytes of address space: the lowest do not load the libraries, the
  // highest are plenty; in between the terminal opens but the program's
  // own memory does not fit.
  for (int limit = 4500; limit <= 10000; limit += 250) {
    SCOPED_TRACE(limit);
    e2e::tmux_pane pane({"sh", "-c", "ulimit -v \"$1\" && exec \"$0\" A.TXT", recoder_path, std::to_string(limit)},
                        scratch.path().string());
    std::optional<int> status;
    for (const auto end = std::chrono::steady_clock::now() + e2e::default_deadline;
         !status && std::chrono::steady_clock::now() < end;) {
      const std::string screen = pane.text();
      const bool box = screen.find(no_memory_box) != std::string::npos;
      if (box || screen.find(started_on_the_file) != std::string::npos) {
        box_seen = box_seen || box;
        start_seen = start_seen || !box;
        // Any key leaves the box; the menu is closed first, then left.
        if (!box) {
          pane.send_keys({"Escape"});
          EXPECT_TRUE(pane.wait_for_no_text(started_on_the_file)) << pane.text();
        }
        pane.send_keys({"Escape"});
        status = pane.wait_for_exit();
        EXPECT_EQ(status, 0) << pane.all_text();
      } else {
        status = pane.wait_for_exit(20ms);
      }
    }
    ASSERT_TRUE(status) << pane.text();
    // Refused before it has a screen: 1 with its message, or 127 from the
    // loader; never a signal's death or a run-time error.
    EXPECT_TRUE(*status == 0 || *status == 1 || *status == 127) << *status << "\n" << pane.all_text();
  }
  EXPECT_TRUE(box_seen) << "no limit between a screen and a start";
  EXPECT_TRUE(start_seen);
}

}  // namespace
