#include "recoder/screens/viewer_search.h"
#include "recoder/screens/fresh_start.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos_test_support.h"
#include "platform/dos/program_files.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"

namespace recoder {
namespace {

namespace scan = keyboard::scan;
using platform::key_script;

class viewer_search_test : public dos_dir {
 protected:
  void SetUp() override {
    dos_dir::SetUp();
    machine_ = &platform::use_headless();
    file_manager::reset_screen();
    reset_recoder();
    here_ = file_manager::current_directory();
  }

  // The box's row y (from 1 inside it) as UTF-8.
  static std::string box_row(int y) { return platform::row_text(9 + y - 1); }

  platform::headless_backend* machine_ = nullptr;
  std::string here_;
};

TEST_F(viewer_search_test, fixed_directories_come_first_then_the_programs_own_then_the_current_one) {
  const auto dirs = program_search_dirs();
  ASSERT_EQ(dirs.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(dirs.begin(), dirs.begin() + 5),
            (std::vector<std::string>{"C:\\", "C:\\UTIL\\", "C:\\NC\\", "C:\\WINDOWS\\COMMAND\\", "C:\\WINDOWS\\"}));
  std::string own;
  ASSERT_EQ(dos::to_host_path(dirs[5], own), 0);
  EXPECT_EQ(std::filesystem::path(own), std::filesystem::path(dos::program_host_directory()));
  EXPECT_EQ(dirs[6], here_ + "\\");
}

// The first directory that holds the program wins; a file of its name
// that is no program, or a directory, is passed over.
TEST_F(viewer_search_test, first_runnable_program_wins) {
  for (const char* d : {"nc", "util", "cur", "dir/WPVIEW.EXE"}) std::filesystem::create_directories(host(d));
  put("util/WPVIEW.EXE", "data", 0644);
  put("nc/WPVIEW.EXE", "#!/bin/sh\n", 0755);
  put("cur/WPVIEW.EXE", "#!/bin/sh\n", 0755);
  const std::vector<std::string> dirs{here_ + "\\DIR\\", here_ + "\\UTIL\\", here_ + "\\NC\\", here_ + "\\CUR\\"};
  EXPECT_EQ(first_program_in(dirs, viewer_name), here_ + "\\NC\\WPVIEW.EXE");
  EXPECT_EQ(first_program_in({here_ + "\\UTIL\\"}, viewer_name), "");
}

TEST_F(viewer_search_test, found_beside_the_recoder_or_in_the_current_directory) {
  put("WPVIEW.EXE", "#!/bin/sh\n", 0755);
  find_viewer();
  EXPECT_TRUE(file_manager::shared().viewer_found);
  // Beside the test program there is none; the current directory has it.
  EXPECT_EQ(file_manager::shared().viewer_path, here_ + "\\WPVIEW.EXE");
  EXPECT_EQ(machine_->keys_left(), 0u);
}

TEST_F(viewer_search_test, no_in_the_first_turn_leaves_no_viewer) {
  for (auto keys : {key_script().extended(scan::right).enter(), key_script().escape()}) {
    machine_->add_keys(std::move(keys));
    find_viewer();
    EXPECT_FALSE(file_manager::shared().viewer_found);
    EXPECT_NE(box_row(2).find("Шеф !  Я не нашел файл"), std::string::npos);
    EXPECT_NE(box_row(4).find("WPVIEW.EXE"), std::string::npos);
    EXPECT_NE(box_row(6).find("Будем искать вдвоем ?"), std::string::npos);
    EXPECT_EQ(machine_->keys_left(), 0u);
  }
}

// The user picks another file first, is asked again with its name, then
// picks the viewer (in whatever case) in a directory of its own.
TEST_F(viewer_search_test, picking_the_viewer_in_the_file_manager_ends_the_dialog) {
  std::filesystem::create_directory(host("tools"));
  put("tools/other.exe", "#!/bin/sh\n", 0755);
  put("tools/wpview.exe", "#!/bin/sh\n", 0755);
  // Yes; in the panel: down onto TOOLS, Enter, down onto other.exe, Enter.
  machine_->add_keys(key_script()
                         .enter()
                         .extended(scan::down)
                         .enter()
                         .extended(scan::down)
                         .enter());
  // Asked again: yes, and the panel starts in TOOLS on other.exe.
  machine_->add_keys(key_script().enter().extended(scan::down).enter());
  find_viewer();
  EXPECT_TRUE(file_manager::shared().viewer_found);
  EXPECT_EQ(file_manager::shared().viewer_path, here_ + "\\TOOLS\\wpview.exe");
  EXPECT_EQ(machine_->keys_left(), 0u);
}

TEST_F(viewer_search_test, later_turns_name_the_pick) {
  put("Notes.TXT");
  machine_->add_keys(key_script().enter().extended(scan::down).enter());
  EXPECT_THROW(find_viewer(), platform::script_exhausted);
  EXPECT_NE(box_row(2).find("Шеф !   нам нужен файл"), std::string::npos);
  EXPECT_NE(box_row(4).find("WPVIEW.EXE"), std::string::npos);
  EXPECT_NE(box_row(5).find("а не  notes.txt"), std::string::npos);
  EXPECT_NE(box_row(6).find("  Пpодолжим поиск ?"), std::string::npos);
}

TEST_F(viewer_search_test, leaving_the_file_manager_ends_the_search) {
  machine_->add_keys(key_script().enter().escape());
  find_viewer();
  EXPECT_FALSE(file_manager::shared().viewer_found);
  EXPECT_EQ(machine_->keys_left(), 0u);
}

}  // namespace
}  // namespace recoder
