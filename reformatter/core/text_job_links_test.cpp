// A file named through a symbolic link: every kind of job works on the file
// the link points to, leaves its backup or parts beside that file, and the
// link stays a link to the new contents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/operations_test_support.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;

// The sample holds a word hyphenated across a line end, two empty lines in a row and a second
// paragraph, in CP866 with CR LF line ends.
const std::string letter = std::string(
    "Строка с перено-\r\nсом.\r\n\r\n\r\nВторой абзац, Новости.\r\n"_cp866);

// run takes no arguments: the job finds its file through state().file_name, so one table entry
// serves both the directly named file and the link.
struct operation {
  const char* name;
  void (*run)();
  const char* output_name;  // where the result lands beside the real file
  // False for the slicer, whose input must stay under its own name unchanged, with no LETTER.BAK
  // beside it.
  bool keeps_backup;
};

// One of each way a job starts and writes: byte-wise, line-wise, reflow,
// paragraph spacing, and the slicer that writes parts and keeps no backup.
const operation operations[] = {
    {"KOI to DOS", rewrite_directly<koi_converter, &koi_converter::convert_file>, "LETTER.TXT", true},
    {"remove empty lines", rewrite_directly<empty_line_filter, &empty_line_filter::remove_empty_lines>,
     "LETTER.TXT", true},
    {"reflow", rewrite_directly<reflow_job, &reflow_job::reflow_paragraphs>, "LETTER.TXT", true},
    {"paragraph spacing", rewrite_directly<paragraph_spacer, &paragraph_spacer::run>, "LETTER.TXT", true},
    {"echo slicing", slice_directly, "LETTER.000", false},
};

class text_job_links : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir.host("real"));
    fs::create_directory(dir.host("work"));
    fs::create_directory(dir.host("plain"));
  }
  void TearDown() override { dos::fault::clear(); }

  // What the operation makes of the letter when it is named directly.
  std::string expected_of(const operation& op) {
    // This points state().file_name at the plain copy, so a caller has to set the link's name
    // after calling, not before.
    dir.work_on("plain/LETTER.TXT", letter);
    op.run();
    return dir.read(std::string("plain/") + op.output_name);
  }

  void expect_link_kept(const fs::path& target) {
    // A failed ASSERT leaves only this helper, which is enough to keep read_symlink from throwing
    // on something that is no link.
    ASSERT_TRUE(fs::is_symlink(dir.host("work/LINK.TXT")));
    EXPECT_EQ(fs::read_symlink(dir.host("work/LINK.TXT")), target);
    // Nothing was made beside the link.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.host("work")), fs::directory_iterator()), 1);
  }

  scratch_directory dir;
};

TEST_F(text_job_links, every_kind_of_job_rewrites_the_file_behind_the_link_and_leaves_the_link) {
  const fs::path targets[] = {dir.host("real/LETTER.TXT"), "../real/LETTER.TXT"};
  for (const auto& target : targets) {
    for (const auto& op : operations) {
      SCOPED_TRACE(std::string(op.name) + " through " + target.string());
      const std::string expected = expected_of(op);
      for (const char* old : {"real/LETTER.BAK", "real/LETTER.000"}) fs::remove(dir.host(old));
      dir.write("real/LETTER.TXT", letter);
      fs::remove(dir.host("work/LINK.TXT"));
      fs::create_symlink(target, dir.host("work/LINK.TXT"));
      state().file_name = dir.dos_name("work/LINK.TXT");

      op.run();

      expect_link_kept(target);
      EXPECT_EQ(dir.read(std::string("real/") + op.output_name), expected);
      EXPECT_EQ(dir.exists("real/LETTER.BAK"), op.keeps_backup);
      if (op.keeps_backup) {
        EXPECT_EQ(dir.read("real/LETTER.BAK"), letter);
      } else {
        EXPECT_EQ(dir.read("real/LETTER.TXT"), letter);
      }
      EXPECT_EQ(state().file_name, dir.dos_name("work/LINK.TXT"));
    }
  }
}

TEST_F(text_job_links, a_failed_job_puts_the_real_file_back_and_keeps_the_link) {
  dir.write("real/LETTER.TXT", letter);
  fs::create_symlink("../real/LETTER.TXT", dir.host("work/LINK.TXT"));
  state().file_name = dir.dos_name("work/LINK.TXT");
  dos::fault::fail_writes_after(3);
  EXPECT_EQ(runtime_error_of(rewrite_directly<koi_converter, &koi_converter::convert_file>), dos::error::disk_write);
  expect_link_kept("../real/LETTER.TXT");
  EXPECT_EQ(dir.read("real/LETTER.TXT"), letter);
  EXPECT_FALSE(dir.exists("real/LETTER.BAK"));
}

TEST_F(text_job_links, a_link_to_nowhere_stops_like_a_missing_file_before_anything_is_touched) {
  fs::create_symlink("../real/GONE.TXT", dir.host("work/LINK.TXT"));
  state().file_name = dir.dos_name("work/LINK.TXT");
  EXPECT_EQ(runtime_error_of(rewrite_directly<empty_line_filter, &empty_line_filter::remove_empty_lines>),
            dos::error::file_not_found);
  expect_link_kept("../real/GONE.TXT");
  EXPECT_TRUE(fs::is_empty(dir.host("real")));
}

}  // namespace
}  // namespace reformatter
