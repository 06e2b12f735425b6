// The whole program on a file named through a symbolic link: the operation
// rewrites the file behind the link, and a link to a file the user may not
// write is turned away like any such file, with nothing touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "reformatter/app/qax_text.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/program_state.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;
using platform::key_script;

const std::string letter = std::string("Письмо другу.\r\n"_cp866);

class qax_text_links : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::current_dir(0, saved_directory_);
    fs::create_directory(dir_.host("real"));
    fs::create_directory(dir_.host("work"));
    ASSERT_EQ(dos::change_dir(dir_.dos_name("work")), dos::error::none);
    dir_.write("real/LETTER.TXT", letter);
    fs::create_symlink("../real/LETTER.TXT", dir_.host("work/LINK.TXT"));
  }
  void TearDown() override {
    fs::permissions(dir_.host("real/LETTER.TXT"), fs::perms::owner_write, fs::perm_options::add);
    dos::change_dir("C:\\" + saved_directory_);
  }

  int run(key_script keys) {
    platform::use_headless(std::move(keys));
    return platform::run_program([] { return run_qax_text({"LINK.TXT"}); });
  }

  void expect_only_the_link_in_work() const {
    ASSERT_TRUE(fs::is_symlink(dir_.host("work/LINK.TXT")));
    EXPECT_EQ(fs::read_symlink(dir_.host("work/LINK.TXT")), "../real/LETTER.TXT");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.host("work")), fs::directory_iterator()), 1);
  }

  scratch_directory dir_;

 private:
  std::string saved_directory_;
};

TEST_F(qax_text_links, the_menu_operation_converts_the_file_behind_the_link) {
  // Position 6 of the first page: KOI8-R to DOS.
  key_script keys;
  for (int i = 1; i < 6; ++i) keys.extended(keyboard::scan::down);
  ASSERT_EQ(run(keys.enter().escape()), 0);
  std::string converted = letter;
  for (char& c : converted) c = koi_converter::to_dos(c);
  EXPECT_EQ(dir_.read("real/LETTER.TXT"), converted);
  EXPECT_EQ(dir_.read("real/LETTER.BAK"), letter);
  expect_only_the_link_in_work();
}

TEST_F(qax_text_links, a_link_to_a_read_only_file_is_refused_and_nothing_is_touched) {
  fs::permissions(dir_.host("real/LETTER.TXT"), fs::perms::owner_write, fs::perm_options::remove);
  // The dialog opens as for a missing file; Esc there, the usage box, a key.
  ASSERT_EQ(run(key_script().escape().key(' ')), 0);
  EXPECT_EQ(state().file_name, "");
  EXPECT_EQ(dir_.read("real/LETTER.TXT"), letter);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.host("real")), fs::directory_iterator()), 1);
  expect_only_the_link_in_work();
}

}  // namespace
}  // namespace reformatter
