/*
 * Drives choose_file with scripted keys over real scratch directories and reads the result from
 * the headless screen. Two kinds of run are used: one lets the script run out, which breaks off
 * the dialog and leaves it on the screen to be examined, and one ends with a leaving key, so that
 * the record and the restored screen can be checked. The fixture saves and restores the DOS
 * current directory, because the dialog lists whatever directory is current.
 */
#include "reformatter/screens/file_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "reformatter/core/jobs_test_support.h"
#include "tests/support/screen_cells.h"

namespace reformatter {
namespace {

using platform::key_script;
namespace scan = keyboard::scan;

using test_support::cell_bytes;

// Where the highlight is: every list cell that carries it.
std::vector<std::pair<int, int>> highlighted_cells() {
  // 0x3E is the list colour 0x30 with the highlight's 14 added. Scanning the whole list area also
  // catches a highlight left behind at an old position.
  std::vector<std::pair<int, int>> found;
  for (int row = 8; row <= 19; ++row)
    for (int column = 19; column <= 60; ++column)
      if (video::attr_at(column, row) == 0x3E) found.emplace_back(column, row);
  return found;
}

std::vector<std::pair<int, int>> cells_of_highlight(int column, int row) {
  std::vector<std::pair<int, int>> expected;
  for (int x = column; x < column + 12; ++x) expected.emplace_back(x, row);
  return expected;
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The new presses go after the keys passed in, so repeated(up, 1, repeated(down, 36)) means 36
// times down and then once up.
key_script repeated(char scan_code, int times, key_script keys = {}) {
  for (int i = 0; i < times; ++i) keys.extended(scan_code);
  return keys;
}

// Takes the time as local time. std::tm counts years from 1900 and months from 0, and -1 leaves it
// to mktime to find out whether summer time applies.
void set_modified(const std::filesystem::path& file, int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  const timespec stamp{std::mktime(&local), 0};
  const timespec both[2] = {stamp, stamp};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), both, 0), 0);
}

// Runs the dialog until its key script runs dry, leaving it on the screen.
void run_until_keys_run_out(key_script keys) {
  platform::use_headless(std::move(keys));
  picked_file_record picked;
  // The exception leaves choose_file before it copies the saved area back, which is why the dialog
  // can still be read afterwards.
  EXPECT_THROW(choose_file(picked), platform::script_exhausted);
}

class file_dialog : public testing::Test {
 protected:
  file_dialog() { dos::current_dir(0, saved_directory_); }
  // The saved path comes without a drive, so it is added here. This body runs before scratch_ is
  // destroyed, so the scratch directory is no longer current by then.
  ~file_dialog() override { dos::change_dir("C:\\" + saved_directory_); }

  // An ASSERT returns from this method alone; the calling test goes on.
  void enter(const std::filesystem::path& host_directory) {
    ASSERT_EQ(dos::change_dir(dos::from_host_argument(host_directory.string())), dos::error::none);
  }

  scratch_directory scratch_;

 private:
  std::string saved_directory_;
};

TEST_F(file_dialog, offers_the_sorted_entries_but_the_first) {
  struct listing_case {
    std::vector<std::string> files;
    std::vector<std::string> directories;
    std::vector<std::string> offered;
  };
  // ".hidden" must be missing from the first list. In the second, '-' is 0x2D and '.' is 0x2E, so
  // "-dash.txt" becomes entry 0 and "." moves into the offered part.
  const listing_case cases[] = {
      {{"beta.txt", "alpha.doc", ".hidden"}, {"sub"}, {"..", "ALPHA    DOC", "BETA     TXT", "SUB"}},
      // A name sorting before "." takes its place as the entry never offered.
      {{"-dash.txt", "a.txt"}, {}, {".", "..", "A        TXT"}},
  };
  for (const auto& c : cases) {
    // Each case gets its own directory, so files of an earlier case cannot show up in the list.
    const scratch_directory directory;
    for (const auto& name : c.files) directory.write(name, "x");
    for (const auto& name : c.directories) std::filesystem::create_directory(directory.host(name));
    enter(directory.host(".").parent_path());
    run_until_keys_run_out({});
    for (int row = 8; row <= 19; ++row) {
      const std::size_t k = row - 8;
      // Rows past the end of the expected list must be blank.
      EXPECT_EQ(cell_bytes(19, row, 12), padded(k < c.offered.size() ? c.offered[k] : "", 12)) << "row " << row;
      EXPECT_EQ(cell_bytes(34, row, 12), std::string(12, ' '));
    }
    EXPECT_EQ(highlighted_cells(), cells_of_highlight(19, 8));
  }
}

TEST_F(file_dialog, moves_and_pages_over_thirty_seven_entries) {
  // ".." and F00 to F35: 37 offered entries, the 37th alone on page 2.
  for (int i = 0; i < 36; ++i) scratch_.write((i < 10 ? "f0" : "f") + std::to_string(i), "x");
  enter(scratch_.host(".").parent_path());
  struct move_case {
    const char* what;
    key_script keys;
    int column;
    int row;
    const char* current;
  };
  // The list holds 38 entries, with ".." as entry 1 and F00 as entry 2. Twelve times down
  // therefore reaches entry 13, F11, and twice right reaches entry 25, F23. Column and row are the
  // screen position where the highlight must end up.
  const move_case cases[] = {
      {"down from the 36th shows page 2", repeated(scan::down, 36), 19, 8, "F35"},
      {"up from there returns to page 1", repeated(scan::up, 1, repeated(scan::down, 36)), 49, 19, "F34"},
      {"down past the last does nothing", repeated(scan::down, 40), 19, 8, "F35"},
      {"up at the first does nothing", repeated(scan::up, 1), 19, 8, ".."},
      {"left on the first page goes to the first", repeated(scan::left, 1, repeated(scan::down, 5)), 19, 8,
       ".."},
      {"right across the columns", repeated(scan::right, 2), 49, 8, "F23"},
      {"right from the third column pages", repeated(scan::right, 3), 19, 8, "F35"},
      {"right with no neighbour does nothing", repeated(scan::right, 4), 19, 8, "F35"},
      {"left pages back", repeated(scan::left, 1, repeated(scan::right, 3)), 49, 8, "F23"},
      {"down wraps to the next column", repeated(scan::down, 12), 34, 8, "F11"},
      {"up wraps to the previous column", repeated(scan::up, 1, repeated(scan::down, 12)), 19, 19, "F10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run_until_keys_run_out(c.keys);
    EXPECT_EQ(highlighted_cells(), cells_of_highlight(c.column, c.row));
    EXPECT_EQ(cell_bytes(c.column, c.row, 12), padded(c.current, 12));
    // The details row is drawn from the index and the highlight from column and row, so this check
    // shows that the two still agree.
    EXPECT_EQ(cell_bytes(19, 21, 9), padded(c.current, 9));
    // F35 is the one entry on the second page. The first two cells of the list tell which page is
    // drawn and that no name of the other page is left.
    const bool second_page = c.current == std::string("F35");
    EXPECT_EQ(cell_bytes(19, 8, 12), second_page ? "F35         " : "..          ");
    EXPECT_EQ(cell_bytes(19, 9, 12), second_page ? std::string(12, ' ') : "F00         ");
  }
}

// Far more entries than the dialog once held: every one of them is offered.
TEST_F(file_dialog, the_keys_reach_the_last_of_two_thousand_entries_and_enter_takes_it) {
  // Four digits keep the names in numeric order when sorted as text.
  for (int i = 0; i < 2000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%04d.txt", i);
    scratch_.write(name, std::to_string(i));
  }
  enter(scratch_.host(".").parent_path());
  // ".." and 2,000 files: 2,001 offered, the last on page 56, the 21st there.
  const key_script to_the_end = repeated(scan::down, 12, repeated(scan::right, 200));
  run_until_keys_run_out(to_the_end);
  // There are 2002 entries. 166 times right leads to entry 1993 and the remaining presses do
  // nothing; 8 times down then reaches 2001, the last. It has k = 20 on its page, which is the
  // second column, row 16.
  EXPECT_EQ(highlighted_cells(), cells_of_highlight(34, 16));
  EXPECT_EQ(cell_bytes(34, 16, 12), "F1999    TXT");
  // The page starts at entry 1 + 36 * 55 = 1981, and F0000 is entry 2, so the first name is F1979.
  EXPECT_EQ(cell_bytes(19, 8, 12), "F1979    TXT");
  EXPECT_EQ(cell_bytes(34, 17, 12), std::string(12, ' '));
  EXPECT_EQ(cell_bytes(19, 21, 9), "F1999    ");

  key_script take = to_the_end;
  platform::use_headless(std::move(take.enter()));
  picked_file_record picked;
  choose_file(picked);
  EXPECT_EQ(picked.name, "F1999.TXT");
  std::string host;
  // The DOS path is turned back into a host path and must lead to the same file, which also proves
  // that the directory part is right.
  ASSERT_EQ(dos::to_host_path(picked.dialog_result, host), dos::error::none);
  EXPECT_TRUE(std::filesystem::equivalent(host, scratch_.host("f1999.txt")));
}

TEST_F(file_dialog, shows_path_size_and_date_of_the_current_entry) {
  scratch_.write("letter.txt", std::string(1500, 'x'));
  set_modified(scratch_.host("letter.txt"), 1995, 12, 21, 9, 5);
  enter(scratch_.host(".").parent_path());
  platform::use_headless(key_script{}.extended(scan::down).enter());
  picked_file_record picked;
  choose_file(picked);

  // The first run restored the screen when Enter was taken, so a second one is broken off to read
  // the rows against the record.
  run_until_keys_run_out(key_script{}.extended(scan::down));
  EXPECT_EQ(cell_bytes(19, 21, 42), "LETTER   TXT   2k    1500  21-Dec-95  9:05");
  // A longer path would be shown shortened and could not be compared with the record as it stands.
  ASSERT_LE(picked.dialog_result.size(), 42u);
  EXPECT_EQ(cell_bytes(19, 6, 42), padded(picked.dialog_result, 42));
  for (const int row : {6, 21}) {
    // Screen columns 19 to 60 are elements 18 to 59 of the row.
    const auto attributes = platform::row_attributes(row);
    EXPECT_EQ(std::vector<std::uint8_t>(attributes.begin() + 18, attributes.begin() + 60),
              std::vector<std::uint8_t>(42, 0x1F));
  }
  run_until_keys_run_out({});
  // The time of ".." is not set by the test, so its 17 columns are compared with themselves; the
  // 25 before them are what is checked.
  EXPECT_EQ(cell_bytes(19, 21, 42), "..            DIR<DIR>   " + cell_bytes(44, 21, 17));
}

TEST_F(file_dialog, enter_takes_the_entry_and_esc_or_alt_x_leave_the_record_alone) {
  scratch_.write("letter.txt", std::string(1500, 'x'));
  set_modified(scratch_.host("letter.txt"), 1995, 12, 21, 9, 5);
  enter(scratch_.host(".").parent_path());
  // Distinct values in each field show whether leaving the dialog changes just one of them.
  const picked_file_record before{0x01, 0x12345678, 77, "OLD.TXT", "C:\\OLD.TXT"};
  for (const auto& leave : {key_script{}.escape(), key_script{}.extended(scan::alt_x)}) {
    // Down moves off the first entry and '-' is a key without a meaning here; neither may touch
    // the record.
    auto& machine = platform::use_headless(key_script{}.extended(scan::down).key('-'));
    machine.add_keys(leave);
    // A pattern over all 2000 cells makes a part of the dialog that is not restored visible.
    video::memory().fill_cells(0, 2000, '.', 0x17);
    picked_file_record picked = before;
    choose_file(picked);
    EXPECT_EQ(picked.attr, before.attr);
    EXPECT_EQ(picked.time, before.time);
    EXPECT_EQ(picked.size, before.size);
    EXPECT_EQ(picked.name, before.name);
    EXPECT_EQ(picked.dialog_result, before.dialog_result);
    // Rows 5 and 22 are the first and last rows the dialog covers.
    EXPECT_EQ(platform::row_text(5), std::string(80, '.')) << "the screen under the dialog comes back";
    EXPECT_EQ(platform::row_attributes(22), std::vector<std::uint8_t>(80, 0x17));
    EXPECT_EQ(console::window_left(), 1);
    EXPECT_EQ(console::window_bottom(), 25);
  }

  platform::use_headless(key_script{}.extended(scan::down).enter());
  picked_file_record picked = before;
  choose_file(picked);
  EXPECT_EQ(picked.name, "LETTER.TXT");
  EXPECT_EQ(picked.size, 1500u);
  EXPECT_EQ(picked.attr & 0x10, 0);
  // The upper half of the stamp is the date: 15 years after 1980, month 12, day 21.
  EXPECT_EQ(picked.time >> 16, (15u << 9) | (12u << 5) | 21u);
  std::string host;
  ASSERT_EQ(dos::to_host_path(picked.dialog_result, host), dos::error::none);
  EXPECT_TRUE(std::filesystem::equivalent(host, scratch_.host("letter.txt")));
}

TEST_F(file_dialog, a_vanished_directory_offers_nothing_and_enter_takes_nothing) {
  const auto gone = scratch_.host("gone");
  std::filesystem::create_directory(gone);
  enter(gone);
  // Removed while it is current, so the dialog opens with nothing to list.
  std::filesystem::remove(gone);

  // With nothing offered the arrows must neither move a highlight nor draw one.
  run_until_keys_run_out(key_script{}.extended(scan::down).extended(scan::right).extended(scan::left));
  const std::string list_row = " ║              │              │              ║ ";
  std::vector<std::string> frame = {
      " ╔═══════════════ Open a File ════════════════╗ ",
      " ║                                            ║ ",
      " ╟──────────────┬──────────────┬──────────────╢ ",
  };
  // One row for each of the 12 list rows, 8 to 19.
  frame.insert(frame.end(), 12, list_row);
  frame.insert(frame.end(), {
                                " ╟──────────────┴──────────────┴──────────────╢ ",
                                " ║                                            ║ ",
                                " ╚════════════════════════════════════════════╝ ",
                            });
  // 15 blanks, the 48 columns of the window and 17 blanks make a full row.
  for (int row = 5; row <= 22; ++row)
    EXPECT_EQ(platform::row_text(row), std::string(15, ' ') + frame[row - 5] + std::string(17, ' '))
        << "row " << row;
  const auto attributes = platform::row_attributes(8);
  for (int column = 16; column <= 63; ++column) {
    const bool in_list =
        (column >= 19 && column <= 30) || (column >= 34 && column <= 45) || (column >= 49 && column <= 60);
    EXPECT_EQ(attributes[column - 1], in_list ? 0x30 : 0x7F) << "column " << column;
  }
  EXPECT_TRUE(highlighted_cells().empty());

  // Enter has to close the empty dialog: if it did not, the script would run out and the call
  // would throw.
  platform::use_headless(key_script{}.extended(scan::down).enter());
  picked_file_record picked{0x20, 1, 2, "KEEP.TXT", "C:\\KEEP.TXT"};
  choose_file(picked);
  EXPECT_EQ(picked.name, "KEEP.TXT");
  EXPECT_EQ(picked.dialog_result, "C:\\KEEP.TXT");
}

TEST_F(file_dialog, long_paths_stay_inside_the_frame_and_are_never_cut_short) {
  // Eight-letter components keep the DOS path as long as the host one.
  auto deep = scratch_.host(".").parent_path();
  std::string dos_directory = dos::from_host_argument(deep.string());
  // From 50 characters on, the path is sure to be longer than its 42-column field.
  while (dos_directory.size() < 50) {
    deep /= "subdir00";
    dos_directory += "\\SUBDIR00";
  }
  std::filesystem::create_directories(deep);
  std::filesystem::create_directory(deep / "aa");
  enter(deep);
  run_until_keys_run_out(key_script{}.extended(scan::down));
  // 45 cells take in the field and the three cells of border to its right.
  const std::string path_row = cell_bytes(19, 6, 45);
  EXPECT_EQ(path_row.substr(0, 7), "C:\\...\\");
  EXPECT_NE(path_row.find("\\SUBDIR00\\AA "), std::string::npos) << path_row;
  // 0xBA is the double vertical line in code page 866.
  EXPECT_EQ(path_row.substr(42), " \xBA ") << "the frame stays whole";

  platform::use_headless(key_script{}.extended(scan::down).enter());
  picked_file_record picked;
  choose_file(picked);
  // The shortening is for display alone; the record gets the full path.
  EXPECT_EQ(picked.dialog_result, dos_directory + "\\AA") << "taken whole";

  // With "\AA" added, the path is now longer than max_name_length, so Enter beeps and the dialog
  // waits for another key.
  while (dos_directory.size() < 80) {
    deep /= "subdir00";
    dos_directory += "\\SUBDIR00";
  }
  std::filesystem::create_directories(deep / "aa");
  enter(deep);
  auto& machine = platform::use_headless(key_script{}.extended(scan::down).enter());
  // Emptied so that the last check cannot be met or spoiled by the path taken before.
  picked = {};
  EXPECT_THROW(choose_file(picked), platform::script_exhausted) << "a path too long to keep is refused";
  EXPECT_EQ(machine.beeps(), 1);
  EXPECT_TRUE(picked.dialog_result.empty());
}

}  // namespace
}  // namespace reformatter
