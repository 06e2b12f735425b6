/*
 * Checks the job boxes and the progress bar on a headless screen, by reading back characters,
 * attributes and console settings. One test calls the usage box directly; the other lets real
 * reflow jobs draw through the display that show_jobs_on_screen installs.
 */
#include "reformatter/screens/job_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/video.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/reflow_job.h"
#include "tests/support/screen_cells.h"

namespace reformatter {
namespace {

class job_screen_test : public ::testing::Test {
 protected:
  // The display is a global setting, so it is removed here, or jobs in later tests would go on
  // drawing.
  void TearDown() override { show_jobs_on(nullptr); }
};

// `count` cells of the spare page as CP866 bytes.
std::string spare_page_cells(int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += static_cast<char>(video::memory().get(video::cell_offset(1, column + i, row)));
  return text;
}

TEST_F(job_screen_test, the_usage_box_saves_what_it_covers_and_leaves_the_menu_colours) {
  platform::use_headless();
  // Row 16 lies just below the box, which ends at row 15, yet it is saved too; the marks therefore
  // cover ten rows.
  for (int row = 7; row <= 16; ++row) video::put_char(30, row, 'M');
  show_usage_box();
  const std::string_view rows[] = {
      " ╔══════════════════════════╗"_cp866, " ║Программа  переформатирует║"_cp866,
      " ║   текст в удобочитаемый  ║"_cp866, " ║   формат.  ЗАПУСК:       ║"_cp866,
      " ║QAX_TEXT.EXE имя_файла.TXT║"_cp866, " ║  на выходе .TXT и .BAK   ║"_cp866,
      " ║                          ║"_cp866, " ║      ФАЙЛ HЕ HАЙДЕH!     ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  for (int i = 0; i < 9; ++i) {
    const int row = 7 + i;
    // The lines are 29 characters in a window 30 wide, so the last column stays blank.
    EXPECT_EQ(test_support::cell_bytes(25, row, 30), std::string(rows[i]) + " ") << row;
    EXPECT_EQ(video::attr_at(25, row), 0x4E) << row;
  }
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(spare_page_cells(30, row, 1), "M") << row;
  // Blue on cyan: background 3 times 16 plus foreground 1.
  EXPECT_EQ(console::text_attr(), 0x31);
  EXPECT_EQ(console::window_right(), 80);
  EXPECT_EQ(console::window_bottom(), 25);
}

// A job on the screen: its bar grows on row 17 in the colours already
// there, and the box that refuses it waits for a key before the stop.
TEST_F(job_screen_test, a_job_shows_its_bar_and_its_refusal_on_the_screen) {
  scratch_directory dir;
  auto& machine = platform::use_headless(platform::key_script{}.enter());
  show_jobs_on_screen();
  for (int column = 1; column <= video::columns; ++column) {
    video::put_char(column, 17, '.');
    video::put_attr(column, 17, 0x30);
  }
  dir.work_on("TEXT.TXT", std::string(1000, 'x'));
  reflow_job{text_job::init}.split_lines();
  // Squares fill columns 2 to 78, 77 of them; the dots in columns 1, 79 and 80 must survive.
  std::string bar = ".";
  for (int column = 2; column <= 78; ++column) bar += "■";
  EXPECT_EQ(platform::row_text(17), bar + "..");
  EXPECT_EQ(platform::row_attributes(17), std::vector<std::uint8_t>(80, 0x30));

  dir.work_on("X.BAK", "only copy\r\n");
  EXPECT_EQ(runtime_error_of([] { reflow_job{text_job::init}.split_lines(); }), text_job::backup_refused);
  EXPECT_NE(platform::row_text(9).find("ее имя - имя самого"), std::string::npos) << platform::row_text(9);
  // The single scripted Enter was taken by the refusal box.
  EXPECT_EQ(machine.keys_left(), 0u);
}

}  // namespace
}  // namespace reformatter
