/*
 * Runs real jobs over texts in a scratch directory and checks what is left on the disk: the result
 * under the file's name, the previous text as the .BAK, and the directory unchanged when a run is
 * refused, fails or is stopped midway. The trouble is staged by a limit on the bytes that can be
 * written, a raised signal, and names or locks already taken. A job puts its result in place from
 * its destructor, so the checks stand after the temporary or the block that held the job. The
 * progress tests set chars_done by hand and compare the 80 cells of a recorded bar.
 */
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
#include "platform/runtime/held_files.h"
#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/stop_signals.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/operations_test_support.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;

class text_job_test : public ::testing::Test {
 protected:
  // An assertion that leaves a test early skips that test's own clear(), and the armed write
  // failure would then reach the next test.
  void TearDown() override { dos::fault::clear(); }

  // A text long enough to need many writes, with paragraphs to reflow.
  static std::string long_text() {
    // One round is 48 bytes in CP866 (30 + 2, then 12 + 2 + 2), so the text comes to 192000 bytes,
    // nearly three times 64 KB. The hyphen before the line end gives the reflow a word to join.
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "строка текста с переносом сло-\r\nва и точкой.\r\n\r\n"_cp866;
    return text;
  }

  scratch_directory dir;
};

TEST_F(text_job_test, the_old_contents_become_the_only_backup) {
  dir.write("TEXT.BAK", "older backup");
  const std::string text = "a\r\n\r\n\r\nb\r\n";
  // The two empty lines between a and b become one, and the operation also puts an empty line in
  // front of the text.
  EXPECT_EQ(run_operation<empty_line_filter>(dir, text, &empty_line_filter::collapse_empty_lines),
            "\r\na\r\n\r\nb\r\n");
  EXPECT_EQ(dir.read("TEXT.BAK"), text);
  EXPECT_EQ(state().backup_name, dir.dos_name("TEXT.BAK"));
}

TEST_F(text_job_test, a_ctrl_z_ends_the_source_but_the_backup_keeps_everything) {
  // The literal is split after \x1A because b is a hex digit: written together, the escape would
  // swallow it.
  const std::string text = "a\r\n\x1A" "b\r\n";
  EXPECT_EQ(run_operation<empty_line_filter>(dir, text, &empty_line_filter::collapse_empty_lines),
            "\r\na\r\n");
  // The Ctrl-Z and what follows it are missing from the result but not from the backup, which is
  // the previous file itself and not a copy of what the job read.
  EXPECT_EQ(dir.read("TEXT.BAK"), text);
}

TEST_F(text_job_test, the_rewritten_file_keeps_its_permissions) {
  // Two different modes, 0600 and 0644, since a new file created with one fixed mode could match
  // only one of them.
  for (const auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read}) {
    dir.work_on("TEXT.TXT", "letter\r\n");
    fs::permissions(dir.host("TEXT.TXT"), mode);
    { empty_line_filter{text_job::init}.remove_empty_lines(); }
    // The job was a temporary, so its destructor has already put the new file under the name and
    // the mode read here is that file's. The mask leaves the nine permission bits.
    EXPECT_EQ(fs::status(dir.host("TEXT.TXT")).permissions() & fs::perms::all, mode);
  }
}

const std::string older_backup = "the backup of the run before\r\n";

// Every entry of the directory, by host name, with its bytes.
std::map<std::string, std::string> entries_of(const scratch_directory& dir) {
  // The map sorts by name, so two listings compare equal whatever order the directory is walked
  // in, and a leftover temporary file shows up as an extra key.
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

TEST_F(text_job_test, a_full_disk_puts_the_original_and_the_older_backup_back) {
  const std::string text = long_text();
  // An undisturbed run first, only to learn how long the result is; it leaves its own TEXT.BAK,
  // which the loop overwrites.
  const std::size_t written = run_operation<reflow_job>(dir, text, &reflow_job::reflow_paragraphs).size();
  // Room for written - 10 bytes has to let every full 65536-byte piece through and fail in the
  // tail. With a tail of, say, 4 bytes the limit would already fall inside the last full piece.
  ASSERT_GT(written % (1 << 16), 10u) << "the last write would not be a partial buffer";
  // Early in the text, and at the last write, when the job closes its target.
  for (const std::uint64_t room : {std::uint64_t{1000}, std::uint64_t{written - 10}}) {
    dir.write("TEXT.BAK", older_backup);
    dir.work_on("TEXT.TXT", text);
    dos::fault::fail_writes_after(room);
    // The operation closes the target itself, so even a failure of the last write unwinds through
    // the job while the target still counts as unfinished, and the new text is removed.
    EXPECT_EQ(runtime_error_of([] { reflow_job{text_job::init}.reflow_paragraphs(); }), dos::error::disk_write);
    dos::fault::clear();
    expect_as_before(dir, text);
  }
}

TEST_F(text_job_test, a_stop_after_the_target_is_complete_keeps_the_result) {
  const std::string text = "a\r\n\r\nb\r\n";
  dir.write("TEXT.BAK", older_backup);
  dir.work_on("TEXT.TXT", text);
  try {
    empty_line_filter job{text_job::init};
    job.remove_empty_lines();
    // Thrown while the job is alive but after the operation has closed its target. The destructor
    // runs during unwinding, finds the target closed and commits the rewrite all the same.
    platform::runtime_error(7);
  } catch (const platform::runtime_error_exit&) {
  }
  EXPECT_EQ(entries_of(dir), (std::map<std::string, std::string>{{"TEXT.TXT", "a\r\nb\r\n"}, {"TEXT.BAK", text}}));
}

TEST_F(text_job_test, a_stop_signal_puts_the_original_and_the_older_backup_back) {
  const std::string text = long_text();
  platform::install_signal_handlers();
  for (const int signal : {SIGINT, SIGTERM}) {
    dir.write("TEXT.BAK", older_backup);
    dir.work_on("TEXT.TXT", text);
    // The handler runs before raise returns and control comes back here; the stop turns into an
    // exception only when the job polls for it, as show_progress does through check_stop.
    std::raise(signal);
    try {
      reflow_job{text_job::init}.split_lines();
      ADD_FAILURE() << "the stop was not acted on";
    } catch (const platform::program_exit& stop) {
      // The exit code follows the shell's custom: 130 for SIGINT (2) and 143 for SIGTERM (15).
      EXPECT_EQ(stop.code, 128 + signal);
    }
    expect_as_before(dir, text);
  }
}

// The older backup stays under its name while the job writes, and waits
// under the first name of TEXT.BA0 to TEXT.BA9 that is free only for the
// instant the new text takes the file's name; what stands at the others, a
// file or a link, is left as it is.
TEST_F(text_job_test, the_older_backup_waits_aside_under_a_free_name_only) {
  fs::create_directory(dir.host("elsewhere"));
  dir.write("elsewhere/OTHER.DOC", "someone else's file\r\n");
  // With a link at TEXT.BA0 and a plain file at TEXT.BA1, the first free name is TEXT.BA2. Moving
  // the backup onto the link's name would destroy the link, and writing through it would change
  // OTHER.DOC.
  fs::create_symlink("elsewhere/OTHER.DOC", dir.host("TEXT.BA0"));
  dir.write("TEXT.BA1", "a file of the user's\r\n");
  dir.write("TEXT.BAK", older_backup);
  const std::string text = "a\r\n\r\nb\r\n";
  dir.work_on("TEXT.TXT", text);
  {
    empty_line_filter job{text_job::init};
    job.remove_empty_lines();
    // The operation is done but the job is still alive: the result exists only under its temporary
    // name, and both visible names hold their old contents.
    EXPECT_EQ(dir.read("TEXT.BAK"), older_backup);
    EXPECT_EQ(dir.read("TEXT.TXT"), text);
  }
  EXPECT_EQ(dir.read("TEXT.TXT"), "a\r\nb\r\n");
  EXPECT_EQ(dir.read("TEXT.BAK"), text);
  // The name used in passing is free again once the new text is in place.
  EXPECT_FALSE(dir.exists("TEXT.BA2"));
  EXPECT_EQ(fs::read_symlink(dir.host("TEXT.BA0")), "elsewhere/OTHER.DOC");
  EXPECT_EQ(dir.read("elsewhere/OTHER.DOC"), "someone else's file\r\n");
  EXPECT_EQ(dir.read("TEXT.BA1"), "a file of the user's\r\n");
}

TEST_F(text_job_test, with_every_aside_name_taken_nothing_is_touched) {
  // All ten names from TEXT.BA0 to TEXT.BA9 are taken and a backup exists, so there is nowhere to
  // set it aside; the job has to stop instead of overwriting one of them.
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
  // Each directory adds 9 characters, 8 and a backslash, until at most 8 are left for the file, so
  // that every part fits a DOS name without an extension. From 40 characters to a length of 77,
  // four directories bring the name to 76 and the file is called F.
  while (length - name.size() > 8) {
    host /= "DDDDDDDD";
    fs::create_directory(host);
    name += "DDDDDDDD\\";
  }
  const std::string last(length - name.size(), 'F');
  std::ofstream(host / last) << "only copy\r\n";
  return name + last;
}

// The lower-case x.bak stands beside X.BAK because DOS names do not differ by case: a comparison
// that minded it could take the file and its backup for two files.
TEST_F(text_job_test, a_backup_that_would_be_the_file_or_not_fit_is_refused_before_anything_is_touched) {
  const struct {
    const char* what;
    std::string file;
    std::string_view says;
  } cases[] = {
      {"X.BAK", "X.BAK", "ее имя - имя самого"_cp866},
      {"x.bak", "x.bak", "ее имя - имя самого"_cp866},
      {"79 characters", "", "ее имя длиннее 79"_cp866},
  };
  for (const auto& c : cases) {
    const recorded_display display;
    if (c.file.empty()) {
      // The name has no dot, so .BAK adds four characters: 77 become 81, two over the limit of 79,
      // while the file's own name still fits.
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
    // Stops the test before row 2 is read from a box that has fewer rows.
    ASSERT_EQ(display.box.size(), 9u) << c.what;
    EXPECT_NE(display.box[2].find(c.says), std::string::npos) << c.what;
    EXPECT_EQ(display.keys_waited, 1) << c.what << ": the box did not wait for a key";
    EXPECT_EQ(listing(), before) << c.what;
    std::ifstream in(host_path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "only copy\r\n") << c.what;
  }
}

// A file another program is rewriting (it holds the file's lock), and a
// backup name this run gave another text's backup: each is shown in a box
// that waits for a key, and nothing is touched.
TEST_F(text_job_test, a_locked_file_or_another_texts_backup_is_refused_in_a_box) {
  dir.work_on("LETTER.KOI", "note\r\n");
  reflow_job{text_job::init}.reflow_paragraphs();  // LETTER.BAK is LETTER.KOI's now
  platform::text_lock held;
  dir.work_on("LETTER.TXT", "letter\r\n");
  // The lock stands in for the other program. LETTER.TXT would also want LETTER.BAK, so both
  // refusals are due at once and the first case shows that the lock is reported first.
  ASSERT_EQ(held.take(dir.host("LETTER.TXT")), 0);
  const struct {
    const char* what;
    std::size_t row;
    std::string_view says;
    int code;
  } cases[] = {
      {"locked", 1, "Файл занят"_cp866, dos::error::sharing_violation},
      {"another text's backup", 2, "под ее именем уже копия"_cp866, dos::error::access_denied},
  };
  for (const auto& c : cases) {
    // Assigning an empty lock lets go of the file, so the second case gets past the lock and meets
    // the clash over LETTER.BAK.
    if (c.code != dos::error::sharing_violation) held = {};
    const recorded_display display;
    try {
      reflow_job{text_job::init}.reflow_paragraphs();
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const platform::runtime_error_exit& stop) {
      EXPECT_EQ(stop.code, c.code) << c.what;
    }
    ASSERT_EQ(display.box.size(), 9u) << c.what;
    EXPECT_NE(display.box[c.row].find(c.says), std::string::npos) << c.what;
    EXPECT_EQ(display.keys_waited, 1) << c.what;
    EXPECT_EQ(dir.read("LETTER.TXT"), "letter\r\n") << c.what;
    EXPECT_EQ(dir.read("LETTER.BAK"), "note\r\n") << c.what;
    EXPECT_FALSE(dir.exists(".LETTER.TXT.partial")) << c.what;
  }
}

class progress_bar : public text_job_test {
 protected:
  // A job over a file of `size` characters.
  void start(std::size_t size) {
    dir.work_on("TEXT.TXT", std::string(size, 'x'));
    job = std::make_unique<empty_line_filter>(text_job::init);
  }
  // Declared before the job so that it is destroyed after it: the job's destructor still calls
  // job_ended on the display.
  recorded_display display;
  std::unique_ptr<empty_line_filter> job;
};

TEST_F(progress_bar, half_the_file_fills_columns_two_to_thirty_nine) {
  start(1000);
  // Steps of 7 are shorter than one square (1000 / 78 is about 12.8 characters), so the squares
  // come one at a time. The loop ends at 497, which gives 38.8 and so column 38; column 39 is due
  // at exactly 500, hence the extra call. Column 1 is left undrawn, which makes 38 squares.
  for (job->chars_done = 0; job->chars_done <= 500; job->chars_done += 7) job->show_progress();
  job->chars_done = 500;
  job->show_progress();
  EXPECT_EQ(display.bar, "." + std::string(38, '#') + std::string(41, '.'));
}

TEST_F(progress_bar, never_passes_column_seventy_eight) {
  start(100);
  // 250 of 100 characters would be column 195; the count is held at 78, and a single call draws
  // columns 2 to 78, 77 squares.
  job->chars_done = 250;
  job->show_progress();
  EXPECT_EQ(display.bar, "." + std::string(77, '#') + "..");
}

TEST_F(progress_bar, an_empty_file_draws_nothing) {
  start(0);
  job->chars_done = 10;
  // A size of 0 would be the divisor of the progress formula, so the job leaves before dividing
  // and puts the next square out of reach.
  job->show_progress();
  EXPECT_EQ(display.bar, std::string(80, '.'));
}

}  // namespace
}  // namespace reformatter
