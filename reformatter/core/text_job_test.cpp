#include "reformatter/core/text_job.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/stop_signals.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/operations_test_support.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;

class TextJob : public ::testing::Test {
 protected:
  void SetUp() override { platform::use_headless(); }
  void TearDown() override { dos::fault::clear(); }

  // A text long enough to need many writes, with paragraphs to reflow.
  static std::string long_text() {
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "строка текста с переносом сло-\r\nва и точкой.\r\n\r\n"_cp866;
    return text;
  }

  scratch_directory dir;
};

TEST_F(TextJob, TheOldContentsBecomeTheOnlyBackup) {
  dir.write("TEXT.BAK", "older backup");
  const std::string text = "a\r\n\r\n\r\nb\r\n";
  EXPECT_EQ(run_operation<empty_line_filter>(dir, text, &empty_line_filter::collapse_empty_lines),
            "\r\na\r\n\r\nb\r\n");
  EXPECT_EQ(dir.read("TEXT.BAK"), text);
  EXPECT_EQ(state().backup_name, dir.dos_name("TEXT.BAK"));
}

TEST_F(TextJob, ACtrlZEndsTheSourceButTheBackupKeepsEverything) {
  const std::string text = "a\r\n\x1A" "b\r\n";
  EXPECT_EQ(run_operation<empty_line_filter>(dir, text, &empty_line_filter::collapse_empty_lines),
            "\r\na\r\n");
  EXPECT_EQ(dir.read("TEXT.BAK"), text);
}

TEST_F(TextJob, TheRewrittenFileKeepsItsPermissions) {
  for (const auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read}) {
    dir.work_on("TEXT.TXT", "letter\r\n");
    fs::permissions(dir.host("TEXT.TXT"), mode);
    { empty_line_filter{text_job::init}.remove_empty_lines(); }
    EXPECT_EQ(fs::status(dir.host("TEXT.TXT")).permissions() & fs::perms::all, mode);
  }
}

const std::string older_backup = "the backup of the run before\r\n";

// Every entry of the directory, by host name, with its bytes.
std::map<std::string, std::string> entries_of(const scratch_directory& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir.host("")))
    entries[entry.path().filename().string()] = dir.read(entry.path().filename().string());
  return entries;
}

// The file under its own name, byte for byte, the backup of the run before
// under the backup's, and nothing else.
void expect_as_before(const scratch_directory& dir, const std::string& text) {
  EXPECT_EQ(entries_of(dir), (std::map<std::string, std::string>{{"TEXT.TXT", text}, {"TEXT.BAK", older_backup}}));
}

TEST_F(TextJob, AFullDiskPutsTheOriginalAndTheOlderBackupBack) {
  const std::string text = long_text();
  const std::size_t written = run_operation<reflow_job>(dir, text, &reflow_job::reflow_paragraphs).size();
  ASSERT_GT(written % (1 << 16), 10u) << "the last write would not be a partial buffer";
  // Early in the text, and at the last write, when the job closes its target.
  for (const std::uint64_t room : {std::uint64_t{1000}, std::uint64_t{written - 10}}) {
    dir.write("TEXT.BAK", older_backup);
    dir.work_on("TEXT.TXT", text);
    dos::fault::fail_writes_after(room);
    testing::internal::CaptureStdout();
    const int code = platform::run_program([] {
      reflow_job{text_job::init}.reflow_paragraphs();
      return 0;
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Runtime error 101\n");
    EXPECT_EQ(code, dos::error::disk_write);
    dos::fault::clear();
    expect_as_before(dir, text);
  }
}

TEST_F(TextJob, AStopAfterTheTargetIsCompleteKeepsTheResult) {
  const std::string text = "a\r\n\r\nb\r\n";
  dir.write("TEXT.BAK", older_backup);
  dir.work_on("TEXT.TXT", text);
  try {
    empty_line_filter job{text_job::init};
    job.remove_empty_lines();
    platform::runtime_error(7);
  } catch (const platform::runtime_error_exit&) {
  }
  EXPECT_EQ(entries_of(dir), (std::map<std::string, std::string>{{"TEXT.TXT", "a\r\nb\r\n"}, {"TEXT.BAK", text}}));
}

TEST_F(TextJob, AStopSignalPutsTheOriginalAndTheOlderBackupBack) {
  const std::string text = long_text();
  platform::install_signal_handlers();
  for (const int signal : {SIGINT, SIGTERM}) {
    dir.write("TEXT.BAK", older_backup);
    dir.work_on("TEXT.TXT", text);
    std::raise(signal);
    try {
      reflow_job{text_job::init}.split_lines();
      ADD_FAILURE() << "the stop was not acted on";
    } catch (const platform::program_exit& stop) {
      EXPECT_EQ(stop.code, 128 + signal);
    }
    expect_as_before(dir, text);
  }
}

// The older backup stays under its name while the job writes, and waits
// under the first name of TEXT.BA0 to TEXT.BA9 that is free only for the
// instant the new text takes the file's name; what stands at the others, a
// file or a link, is left as it is.
TEST_F(TextJob, TheOlderBackupWaitsAsideUnderAFreeNameOnly) {
  fs::create_directory(dir.host("elsewhere"));
  dir.write("elsewhere/OTHER.DOC", "someone else's file\r\n");
  fs::create_symlink("elsewhere/OTHER.DOC", dir.host("TEXT.BA0"));
  dir.write("TEXT.BA1", "a file of the user's\r\n");
  dir.write("TEXT.BAK", older_backup);
  const std::string text = "a\r\n\r\nb\r\n";
  dir.work_on("TEXT.TXT", text);
  {
    empty_line_filter job{text_job::init};
    job.remove_empty_lines();
    EXPECT_EQ(dir.read("TEXT.BAK"), older_backup);
    EXPECT_EQ(dir.read("TEXT.TXT"), text);
  }
  EXPECT_EQ(dir.read("TEXT.TXT"), "a\r\nb\r\n");
  EXPECT_EQ(dir.read("TEXT.BAK"), text);
  EXPECT_FALSE(dir.exists("TEXT.BA2"));
  EXPECT_EQ(fs::read_symlink(dir.host("TEXT.BA0")), "elsewhere/OTHER.DOC");
  EXPECT_EQ(dir.read("elsewhere/OTHER.DOC"), "someone else's file\r\n");
  EXPECT_EQ(dir.read("TEXT.BA1"), "a file of the user's\r\n");
}

TEST_F(TextJob, WithEveryAsideNameTakenNothingIsTouched) {
  for (char digit = '0'; digit <= '9'; ++digit) dir.write(std::string("TEXT.BA") + digit, "taken\r\n");
  dir.write("TEXT.BAK", older_backup);
  dir.work_on("TEXT.TXT", "a\r\n");
  const auto before = entries_of(dir);
  try {
    empty_line_filter{text_job::init}.remove_empty_lines();
    ADD_FAILURE() << "the job ran";
  } catch (const platform::runtime_error_exit& stop) {
    EXPECT_EQ(stop.code, dos::error::access_denied);
  }
  EXPECT_EQ(entries_of(dir), before);
}

// A name without a dot, padded with directories to `length` DOS characters.
std::string dos_name_of_length(const scratch_directory& dir, std::size_t length) {
  fs::path host = dir.host("");
  std::string name = dir.dos_name("");
  if (!name.ends_with('\\')) name += '\\';
  while (length - name.size() > 8) {
    host /= "DDDDDDDD";
    fs::create_directory(host);
    name += "DDDDDDDD\\";
  }
  const std::string last(length - name.size(), 'F');
  std::ofstream(host / last) << "only copy\r\n";
  return name + last;
}

TEST_F(TextJob, ABackupThatWouldBeTheFileOrNotFitIsRefusedBeforeAnythingIsTouched) {
  const struct {
    const char* what;
    std::string file;
    const char* says;
  } cases[] = {
      {"X.BAK", "X.BAK", "ее имя - имя самого"},
      {"x.bak", "x.bak", "ее имя - имя самого"},
      {"79 characters", "", "ее имя длиннее 79"},
  };
  for (const auto& c : cases) {
    auto& machine = platform::use_headless(platform::key_script{}.enter());
    if (c.file.empty()) {
      state().file_name = dos_name_of_length(dir, max_name_length - 2);
    } else {
      dir.work_on(c.file, "only copy\r\n");
    }
    std::string host_path;
    ASSERT_EQ(dos::to_host_path(state().file_name, host_path), 0) << c.what;
    const auto listing = [&] {
      std::string names;
      for (const auto& entry : fs::directory_iterator(fs::path(host_path).parent_path()))
        names += entry.path().filename().string() + ";";
      return names;
    };
    const std::string before = listing();
    try {
      reflow_job{text_job::init}.reflow_paragraphs();
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const platform::runtime_error_exit& stop) {
      EXPECT_EQ(stop.code, text_job::backup_refused) << c.what;
    }
    EXPECT_NE(platform::row_text(9).find(c.says), std::string::npos) << platform::row_text(9);
    EXPECT_EQ(machine.keys_left(), 0u) << c.what << ": the box did not wait for a key";
    EXPECT_EQ(listing(), before) << c.what;
    std::ifstream in(host_path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "only copy\r\n") << c.what;
  }
}

class ProgressBar : public TextJob {
 protected:
  // A job over a file of `size` characters, with row 17 marked so that a
  // drawn square and a touched attribute both show.
  void start(std::size_t size) {
    dir.work_on("TEXT.TXT", std::string(size, 'x'));
    job = std::make_unique<empty_line_filter>(text_job::init);
    for (int column = 1; column <= video::columns; ++column) {
      video::put_char(column, 17, '.');
      video::put_attr(column, 17, 0x30);
    }
  }
  std::string squares(int from, int to) const {
    std::string text;
    for (int column = from; column <= to; ++column) text += "■";
    return text;
  }
  std::unique_ptr<empty_line_filter> job;
};

TEST_F(ProgressBar, HalfTheFileFillsColumnsTwoToThirtyNine) {
  start(1000);
  for (job->chars_done = 0; job->chars_done <= 500; job->chars_done += 7) job->show_progress();
  job->chars_done = 500;
  job->show_progress();
  EXPECT_EQ(platform::row_text(17), "." + squares(2, 39) + std::string(41, '.'));
  EXPECT_EQ(platform::row_attributes(17), std::vector<std::uint8_t>(80, 0x30));
}

TEST_F(ProgressBar, NeverPassesColumnSeventyEight) {
  start(100);
  job->chars_done = 250;
  job->show_progress();
  EXPECT_EQ(platform::row_text(17), "." + squares(2, 78) + "..");
}

TEST_F(ProgressBar, AnEmptyFileDrawsNothing) {
  start(0);
  job->chars_done = 10;
  job->show_progress();
  EXPECT_EQ(platform::row_text(17), std::string(80, '.'));
}

// `count` screen cells of a page as CP866 bytes.
std::string cells(int page, int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += static_cast<char>(video::memory().get(video::cell_offset(page, column + i, row)));
  return text;
}

TEST_F(TextJob, TheUsageBoxSavesWhatItCoversAndLeavesTheMenuColours) {
  for (int row = 7; row <= 16; ++row) video::put_char(30, row, 'M');
  struct menu_like : text_job {
    menu_like() = default;
  } menu;
  menu.show_usage_box();
  const std::string_view rows[] = {
      " ╔══════════════════════════╗"_cp866, " ║Программа  переформатирует║"_cp866,
      " ║   текст в удобочитаемый  ║"_cp866, " ║   формат.  ЗАПУСК:       ║"_cp866,
      " ║QAX_TEXT.EXE имя_файла.TXT║"_cp866, " ║  на выходе .TXT и .BAK   ║"_cp866,
      " ║                          ║"_cp866, " ║      ФАЙЛ HЕ HАЙДЕH!     ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  for (int i = 0; i < 9; ++i) {
    const int row = 7 + i;
    EXPECT_EQ(cells(0, 25, row, 30), std::string(rows[i]) + " ") << row;
    EXPECT_EQ(video::attr_at(25, row), 0x4E) << row;
  }
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(cells(1, 30, row, 1), "M") << row;
  EXPECT_EQ(console::text_attr(), 0x31);
  EXPECT_EQ(console::window_right(), 80);
  EXPECT_EQ(console::window_bottom(), 25);
}

}  // namespace
}  // namespace reformatter
