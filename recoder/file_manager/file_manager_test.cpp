#include "recoder/file_manager/file_manager.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "platform/dos/names.h"
#include "platform/screen/program_exit.h"
#include "recoder/file_manager/call_state.h"
#include "recoder/file_manager/directory_reading.h"
#include "recoder/file_manager/panel_test_support.h"

namespace file_manager {
namespace {

namespace fs = std::filesystem;

// The file manager shows DOS names in lower case.
std::string shown_alias_of(const std::string& host_name) {
  return dos::names::lower(dos::names::alias(dos::names::stem_of(host_name), dos::names::alias_code(host_name)));
}

std::string number_name(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "f%05d.txt", i);
  return name;
}

TEST_F(panel_test, lists_directories_first_each_group_in_byte_order_with_marks) {
  fs::create_directory(host("beta"));
  fs::create_directory(host("alpha"));
  put("b.txt");
  put("a.txt");
  put("ro.txt", "", 0444);
  put(".hidden");
  put("\xD0\xAF.txt");  // Я
  call_state call;
  ASSERT_EQ(read_directory(call), 0);
  sort_entries(call);
  std::vector<std::string> shown;
  for (int i = 0; i <= call.count; ++i) shown.push_back(utf8(call.entries[i].display));
  const std::vector<std::string> expected{"...         ", "ALPHA       ", "BETA        ",
                                          "a        txt", "b        txt", utf8(shown_alias_of(".hidden")) + "░   ",
                                          "ro      ▒txt", "я        txt"};
  EXPECT_EQ(shown, expected);
}

TEST_F(panel_test, empty_directory_shows_only_the_parent_cell) {
  EXPECT_EQ(run(key_script().escape()), "");
  EXPECT_EQ(utf8(cells(27, 2, 12)), "...         ");
  EXPECT_EQ(utf8(cells(40, 2, 12)), "            ");
  EXPECT_EQ(utf8(cells(8, 13, 12)), "0 files Here");
}

TEST_F(panel_test, picking_a_file_gives_its_path_and_the_next_call_starts_on_it) {
  put("b.txt");
  put("readme");
  const std::string picked = run(key_script().extended(scan::down).extended(scan::down).enter());
  EXPECT_EQ(picked, here_ + "\\readme.   ");
  EXPECT_EQ(shared().picked_name, "readme      ");
  EXPECT_EQ(read_all(picked), "");
  run(key_script().escape());
  EXPECT_EQ(utf8(highlighted()), "readme      ");
}

// A call leaves the user in the active directory with the screen as the
// recoder wants it, whatever was browsed.
TEST_F(panel_test, leaving_returns_to_the_active_directory) {
  fs::create_directory(host("sub"));
  EXPECT_EQ(run(key_script().extended(scan::down).enter().key('D')), "");
  EXPECT_EQ(current_directory(), here_);
  EXPECT_EQ(shared().browse_dir, here_);
  EXPECT_EQ(video::cursor_column(), 1);
  EXPECT_EQ(video::cursor_row(), 23);
  // A lower-case d is not F10; nor is any other key outside the table.
  EXPECT_EQ(run(key_script().key('d').key('x').extended(scan::f10)), "");
}

TEST_F(panel_test, parent_cell_returns_with_the_cursor_on_the_directory_left) {
  fs::create_directory(host("aaa"));
  fs::create_directory(host("docs"));
  fs::create_directory(host("docs/inner"));
  run(key_script().extended(scan::down).extended(scan::down).enter().enter().escape());
  EXPECT_EQ(utf8(highlighted()), "DOCS        ");
  EXPECT_EQ(utf8(cells(27, 2, 12)), "...         ");
}

TEST_F(panel_test, cyrillic_and_long_host_names_are_walked_by_their_dos_names) {
  fs::create_directory(host("Письма"));
  put("Письма/очень длинное имя письма.txt", "текст");
  const std::string picked = run(key_script().extended(scan::down).enter().extended(scan::down).enter());
  EXPECT_EQ(utf8(picked.substr(here_.size())), "\\ПИСЬМА\\" + utf8(shown_alias_of("очень длинное имя письма.txt")));
  EXPECT_EQ(read_all(picked), "текст");
}

class many_entries : public panel_test {
 protected:
  void make(int n) {
    for (int i = 1; i <= n; ++i) put(number_name(i));
  }
};

TEST_F(many_entries, end_and_home_with_a_hundred_entries) {
  make(100);
  run(key_script().extended(scan::end).escape());
  EXPECT_EQ(utf8(cells(27, 2, 12)), file_cell(number_name(53)));
  EXPECT_EQ(utf8(cells(66, 13, 12)), file_cell(number_name(100)));
  EXPECT_EQ(video::attr_at(66, 13), 0x1F);
  run(key_script().extended(scan::end).extended(scan::home).escape());
  EXPECT_EQ(utf8(cells(27, 2, 12)), "...         ");
  EXPECT_EQ(video::attr_at(27, 2), 0x1F);
}

TEST_F(many_entries, right_in_the_last_column_scrolls_by_one_column) {
  make(100);
  // Three Rights reach the last column on entry 36; the fourth scrolls.
  run(key_script().extended(scan::right).extended(scan::right).extended(scan::right).extended(scan::right).escape());
  EXPECT_EQ(utf8(highlighted()), file_cell(number_name(48)));
  EXPECT_EQ(video::attr_at(66, 2), 0x1F);
  EXPECT_EQ(utf8(cells(27, 2, 12)), file_cell(number_name(12)));
}

// Every entry of a big directory comes under the cursor in turn, Down by
// Down across page ends, and the last one is picked.
TEST_F(many_entries, every_entry_of_five_thousand_is_reachable) {
  constexpr int n = 5000;
  make(n);
  key_script keys;
  for (int i = 0; i < n; ++i) keys.extended(scan::down);
  EXPECT_EQ(run(keys.enter()), here_ + "\\f05000.txt");
  EXPECT_EQ(utf8(cells(8, 13, 15)), "5000 files Here");
  // The next call starts on it, one cell above the end of its page.
  run(key_script().escape());
  EXPECT_EQ(video::attr_at(66, 12), 0x1F);
  EXPECT_EQ(utf8(highlighted()), file_cell("f05000.txt"));
  EXPECT_EQ(utf8(cells(66, 13, 12)), "            ");

  // Up by Up all the way back, then past the first entry onto the parent.
  key_script back;
  back.extended(scan::end);
  for (int i = 0; i < n; ++i) back.extended(scan::up);
  back.escape();
  run(back);
  EXPECT_EQ(utf8(highlighted()), "...         ");
  EXPECT_EQ(utf8(cells(27, 2, 12)), "...         ");
}

TEST_F(many_entries, short_and_long_panels_keep_the_cursor_on_its_entry) {
  make(60);
  run(key_script().extended(scan::right).extended(scan::down).extended(scan::f6).extended(scan::f5).extended(scan::f5)
          .escape());
  EXPECT_EQ(utf8(highlighted()), file_cell(number_name(13)));
  EXPECT_EQ(utf8(cells(8, 13, 13)), "60 files Here");
  run(key_script().extended(scan::f6).escape());
  EXPECT_EQ(utf8(cells(8, 20, 13)), "60 files Here");
  EXPECT_EQ(utf8(cells(27, 20, 12)), file_cell(number_name(18)));
}

TEST_F(panel_test, make_directory_puts_the_cursor_on_it) {
  put("zzz.txt");
  run(key_script().extended(scan::f7).text("new").enter().escape());
  EXPECT_TRUE(fs::is_directory(host("new")));
  EXPECT_EQ(utf8(highlighted()), "NEW         ");
  // An empty name makes nothing; a name that is there already is refused.
  run(key_script().extended(scan::down).extended(scan::f7).enter().extended(scan::f7).text("new").enter().key(' ')
          .escape());
  EXPECT_EQ(utf8(highlighted()), "NEW         ");
  EXPECT_EQ(utf8(cells(27, 3, 12)), "NEW         ");
  EXPECT_EQ(utf8(cells(27, 4, 12)), "zzz      txt");
}

TEST_F(panel_test, make_directory_with_a_cyrillic_name_puts_the_cursor_on_it) {
  put("zzz.txt");
  run(key_script().extended(scan::f7).text("Новая"_cp866).enter().escape());
  EXPECT_EQ(utf8(highlighted()), "НОВАЯ       ");
}

TEST_F(panel_test, esc_in_the_name_of_a_new_directory_makes_nothing) {
  put("zzz.txt");
  run(key_script().extended(scan::f7).text("xyz").escape().escape());
  EXPECT_FALSE(fs::exists(host("xyz")));
  EXPECT_EQ(utf8(cells(27, 3, 12)), "zzz      txt");
}

TEST_F(panel_test, delete_moves_to_the_next_entry_or_the_new_last) {
  put("a.txt");
  put("b.txt");
  put("c.txt");
  // b, the middle one: the cursor goes on to c.
  run(key_script().extended(scan::down).extended(scan::down).extended(scan::f8).enter().escape());
  EXPECT_FALSE(exists("b.txt"));
  EXPECT_EQ(utf8(highlighted()), file_cell("c.txt"));
  // c, the last one: the cursor goes back to a.
  run(key_script().extended(scan::end).extended(scan::f8).enter().escape());
  EXPECT_FALSE(exists("c.txt"));
  EXPECT_EQ(utf8(highlighted()), file_cell("a.txt"));
  EXPECT_TRUE(exists("a.txt"));
}

TEST_F(panel_test, no_and_esc_in_the_delete_box_keep_everything) {
  put("a.txt");
  put("b.txt");
  run(key_script()
          .extended(scan::down)
          .extended(scan::down)
          .extended(scan::f8)
          .extended(scan::right)
          .enter()
          .extended(scan::f8)
          .escape()
          .escape());
  EXPECT_TRUE(exists("a.txt"));
  EXPECT_TRUE(exists("b.txt"));
  EXPECT_EQ(utf8(highlighted()), file_cell("b.txt"));
}

TEST_F(panel_test, delete_that_fails_says_so_and_keeps_the_entry) {
  fs::create_directory(host("full"));
  put("full/x");
  run(key_script().extended(scan::down).extended(scan::f8).enter().key(' ').escape());
  EXPECT_TRUE(exists("full/x"));
  EXPECT_EQ(utf8(highlighted()), "FULL        ");
}

// F9 makes the browsed directory the one every call returns to; it sets
// no name to return to, so the cursor starts on what the last command or
// Enter left remembered.
TEST_F(panel_test, set_active_directory) {
  fs::create_directory(host("sub"));
  put("sub/a.txt");
  put("sub/b.txt");
  run(key_script().extended(scan::down).enter().extended(scan::down).extended(scan::down).extended(scan::f9).enter()
          .escape());
  EXPECT_EQ(current_directory(), here_ + "\\SUB");
  EXPECT_EQ(shared().active_dir, here_ + "\\SUB");
  EXPECT_EQ(utf8(highlighted()), "...         ");
}

// The path row keeps inside the frame: a path too long for it shows its
// tail, a short one is centred on column 35.
TEST_F(panel_test, path_row_shows_the_tail_of_a_long_path) {
  std::string deep;
  for (int i = 0; i < 12; ++i) deep += "/level" + std::to_string(i);
  fs::create_directories(host(deep.substr(1)));
  ASSERT_EQ(dos::change_dir(dos::from_host_argument(host(deep.substr(1)))), 0);
  shared().browse_dir = current_directory();
  const std::string path = shared().browse_dir;
  ASSERT_GT(path.size(), 75u);
  run(key_script().escape());
  EXPECT_EQ(cells(2, 15, 1), "\xBA");
  EXPECT_EQ(cells(3, 15, 75), "..." + path.substr(path.size() - 72));
  EXPECT_EQ(cells(78, 15, 1), "\xBA");

  shared().browse_dir = here_;
  run(key_script().escape());
  EXPECT_EQ(cells(35 - static_cast<int>(here_.size() / 2), 15, static_cast<int>(here_.size())), here_);
}

TEST_F(panel_test, drive_selector_from_the_parent_cell_of_the_root) {
  shared().browse_dir = "C:\\";
  // Parent cell of the root: the selector. F2, F3, F8 and F9 do nothing
  // there; Enter on the drive goes back to its root, the cursor on the
  // parent cell.
  machine_->add_keys(key_script().enter().extended(scan::f2).extended(scan::f8).extended(scan::f9));
  std::string unused;
  EXPECT_THROW(run_file_manager(unused), platform::script_exhausted);
  EXPECT_EQ(utf8(cells(28, 15, 14)), "Drive Selector");
  EXPECT_EQ(utf8(cells(8, 13, 13)), "1 Drives Here");
  EXPECT_EQ(utf8(highlighted()), "C:\\         ");
  EXPECT_EQ(utf8(cells(22, 5, 1)), "*");
  dos::change_dir(here_);
  run(key_script().enter().enter().escape());
  EXPECT_EQ(utf8(cells(35 - 1, 15, 3)), "C:\\");
  EXPECT_EQ(utf8(highlighted()), "...         ");
}

TEST_F(panel_test, without_a_viewer_f3_is_neither_offered_nor_acts) {
  put("a.txt");
  run(key_script().extended(scan::down).extended(scan::f3).escape());
  EXPECT_EQ(utf8(cells(18, 25, 6)), "      ");
  EXPECT_EQ(utf8(cells(10, 25, 6)), " Info ");
  EXPECT_EQ(utf8(highlighted()), file_cell("a.txt"));
}

TEST_F(panel_test, help_names_the_active_and_the_current_directory) {
  fs::create_directory(host("sub"));
  machine_->add_keys(key_script().extended(scan::down).enter().extended(scan::f1));
  std::string unused;
  EXPECT_THROW(run_file_manager(unused), platform::script_exhausted);
  EXPECT_EQ(cells(8, 8, static_cast<int>(here_.size())), here_);
  EXPECT_EQ(cells(8, 10, static_cast<int>(here_.size()) + 4), here_ + "\\SUB");
  EXPECT_EQ(utf8(cells(25, 5, 18)), "Lumen Deck ver 4.0");
}

// A directory that may be entered but not listed, and one that may not be
// entered, each give their box and leave the user where they were, the
// cursor on the directory. Run in a child process, as an unprivileged user
// when the test runs as the superuser, who may read anything.
TEST_F(panel_test, unreadable_directories_leave_the_user_where_they_were) {
  fs::create_directory(host("closed"));
  fs::create_directory(host("locked"));
  put("closed/inside.txt");
  chmod(root_.c_str(), 0777);
  chmod(host("closed").c_str(), 0333);
  chmod(host("locked").c_str(), 0666);
  const auto as_nobody = [this] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
    run(key_script().extended(scan::down).enter().key(' ').escape());
    const bool closed_ok = utf8(highlighted()) == "CLOSED      " && current_directory() == here_;
    run(key_script().extended(scan::down).extended(scan::down).enter().key(' ').escape());
    const bool locked_ok = utf8(highlighted()) == "LOCKED      " && current_directory() == here_;
    std::_Exit(closed_ok && locked_ok ? 0 : 1);
  };
  EXPECT_EXIT(as_nobody(), ::testing::ExitedWithCode(0), "");
  chmod(host("closed").c_str(), 0755);
  chmod(host("locked").c_str(), 0755);
}

TEST_F(panel_test, information_of_a_file) {
  put("old.txt", "12345");
  std::tm when{};
  when.tm_year = 97;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 7;
  when.tm_sec = 3;
  when.tm_isdst = -1;
  const utimbuf times{std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(utime(host("old.txt").c_str(), &times), 0);
  run(key_script().extended(scan::down).extended(scan::f2).key(' ').escape());
  // The box stays under the panel drawn again; its rows show through.
  machine_->add_keys(key_script().extended(scan::down).extended(scan::f2));
  std::string unused;
  EXPECT_THROW(run_file_manager(unused), platform::script_exhausted);
  EXPECT_EQ(utf8(cells(31 + 3, 2 + 10, 14)), "Size     5    ");
  EXPECT_EQ(utf8(cells(34, 13, 16)), "Date  05/03/1997");
  EXPECT_EQ(utf8(cells(34, 14, 15)), "Time   09:07:03");
  EXPECT_EQ(utf8(cells(34, 5, 15)), "Directory    Of");
  EXPECT_EQ(utf8(cells(34, 9, 15)), "Archive      On");
}

}  // namespace
}  // namespace file_manager

namespace file_manager {
namespace {

// Host names that DOS would read as one name: they differ only in case or
// by trailing blanks and dots. Each cell of the list must lead to its own
// file, whichever command uses it.
class look_alike_names : public panel_test {
 protected:
  const std::vector<std::string> hosts{"Report.txt", "report.txt", "notes", "notes.", "notes "};

  void SetUp() override {
    panel_test::SetUp();
    for (const auto& h : hosts) put(h, "<" + h + ">");
  }

  // The host name of the file cell i (from 1) of the sorted list leads to.
  std::string host_of_cell(int i) {
    call_state call;
    EXPECT_EQ(read_directory(call), 0);
    sort_entries(call);
    std::string host_path;
    EXPECT_EQ(dos::to_host_path(system_name(call.entries[i]), host_path), 0);
    return fs::path(host_path).filename().string();
  }

  static key_script down(int times) {
    key_script keys;
    for (int i = 0; i < times; ++i) keys.extended(scan::down);
    return keys;
  }
};

TEST_F(look_alike_names, picking_leads_to_the_file_shown) {
  std::vector<std::string> reached;
  for (int i = 1; i <= 5; ++i) {
    const std::string expected = host_of_cell(i);
    shared().picked_name.clear();
    const std::string picked = run(down(i).enter());
    EXPECT_EQ(read_all(picked), "<" + expected + ">") << i;
    reached.push_back(expected);
  }
  std::sort(reached.begin(), reached.end());
  std::vector<std::string> all = hosts;
  std::sort(all.begin(), all.end());
  EXPECT_EQ(reached, all);
}

TEST_F(look_alike_names, delete_erases_the_file_under_the_cursor_only) {
  for (int i = 1; i <= 5; ++i) {
    for (const auto& h : hosts) put(h, "<" + h + ">");
    const std::string doomed = host_of_cell(i);
    run(down(i).extended(scan::f8).enter().escape());
    for (const auto& h : hosts) EXPECT_EQ(exists(h), h != doomed) << "cell " << i << ", " << h;
  }
}

TEST_F(look_alike_names, viewer_is_given_the_file_under_the_cursor) {
  put("VIEW.EXE", "#!/bin/sh\nprintf '%s|' \"$1\" >> " + host("view.log") + "\n", 0755);
  shared().viewer_found = true;
  shared().viewer_path = here_ + "\\VIEW.EXE";
  std::string expected;
  for (int i = 1; i <= 5; ++i) {
    expected += host_of_cell(i) + "|";
    run(down(i).extended(scan::f3).escape());
  }
  EXPECT_EQ(contents("view.log"), expected);
}

}  // namespace
}  // namespace file_manager
