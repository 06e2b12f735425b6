#include "platform/dos/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos_test_support.h"
#include "platform/runtime/held_files.h"

namespace {

namespace fs = std::filesystem;

class replace_file : public dos_dir {
 protected:
  // Begins a rewrite of `text` and writes `bytes` as its new contents.
  static int rewrite(dos::replace_file& rewrite, std::string_view text, const std::string& bytes,
                     std::string_view backup = {}) {
    dos::handle source = -1, target = -1;
    const int error = rewrite.begin_rewrite(text, source, target, backup);
    if (source >= 0) dos::close(source);
    if (target >= 0) {
      dos::write(target, bytes.data(), bytes.size());
      dos::close(target);
    }
    return error == 0 ? rewrite.finish() : error;
  }

  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_), {})); }
};

// The new contents are beside the text until the commit; then the name has
// them, the backup the old ones, and nothing else is left. What stands at
// the backup name is an older backup, or the text itself when a run was
// killed after its link and before its rename.
TEST_F(replace_file, the_name_holds_the_old_text_until_the_new_one_is_whole) {
  for (const bool leftover_link : {false, true}) {
    SCOPED_TRACE(leftover_link ? "a link of the text at the backup name" : "an older backup");
    put("A.TXT", "old");
    if (leftover_link)
      fs::create_hard_link(host("A.TXT"), host("A.BAK"));
    else
      put("A.BAK", "older");
    const std::string before = contents("A.BAK");
    dos::replace_file rewriting;
    ASSERT_EQ(rewrite(rewriting, "A.TXT", "new", "A.BAK"), 0);
    EXPECT_EQ(contents("A.TXT"), "old");
    EXPECT_EQ(contents("A.BAK"), before);
    EXPECT_EQ(contents(".A.TXT.partial"), "new");
    ASSERT_EQ(rewriting.commit("A.BAK"), 0);
    EXPECT_EQ(contents("A.TXT"), "new");
    EXPECT_EQ(contents("A.BAK"), "old");
    EXPECT_EQ(entries(), 2u);
    fs::remove(host("A.BAK"));
  }
}

// The lock is on the file: every name of it meets it, in this program and
// in any other (the run-time's own lock is the same one).
TEST_F(replace_file, a_second_rewriter_is_refused_through_any_name) {
  put("A.TXT", "old");
  fs::create_hard_link(host("A.TXT"), host("HARD.TXT"));
  fs::create_symlink("A.TXT", host("LINK.TXT"));
  dos::replace_file first;
  ASSERT_EQ(rewrite(first, "A.TXT", "new"), 0);
  for (const char* name : {"A.TXT", ".\\a.txt", "HARD.TXT", "LINK.TXT"}) {
    dos::replace_file second;
    EXPECT_EQ(rewrite(second, name, "other"), dos::error::sharing_violation) << name;
  }
  for (const char* name : {"A.TXT", "./A.TXT", "HARD.TXT", "LINK.TXT"}) {
    platform::text_lock lock;
    EXPECT_EQ(lock.take(host(name)), platform::file_in_use) << name;
  }
  ASSERT_EQ(first.commit(), 0);
  dos::replace_file later;
  EXPECT_EQ(rewrite(later, "A.TXT", "newer"), 0);
  EXPECT_EQ(later.commit(), 0);
  EXPECT_EQ(contents("A.TXT"), "newer");
}

// What a killed run left beside the text goes with the next run; what a
// running one holds is refused, and nothing is touched.
TEST_F(replace_file, a_left_temporary_file_is_removed_and_a_held_one_refused) {
  put("A.TXT", "old");
  put(".A.TXT.partial", "half of a killed run's text");
  {
    dos::replace_file rewriting;
    ASSERT_EQ(rewrite(rewriting, "A.TXT", "new"), 0);
    EXPECT_EQ(contents(".A.TXT.partial"), "new");
    dos::replace_file result;
    dos::handle target = -1;
    put("B.TXT", "b");
    ASSERT_EQ(symlink(".A.TXT.partial", host(".B.TXT.partial").c_str()), 0);
    EXPECT_EQ(result.begin_output("B.TXT", target), dos::error::access_denied);
    fs::remove(host(".B.TXT.partial"));
  }
  EXPECT_EQ(contents("A.TXT"), "old");
  EXPECT_FALSE(exists(".A.TXT.partial"));
}

// A failure at the last step leaves every name as it was: the link of the
// text made as its backup goes, the older backup comes back.
TEST_F(replace_file, a_failed_commit_puts_every_name_back) {
  put("A.TXT", "old");
  put("A.BAK", "older");
  {
    dos::replace_file rewriting;
    ASSERT_EQ(rewrite(rewriting, "A.TXT", "new", "A.BAK"), 0);
    // Something takes the temporary file's place behind the program's back.
    fs::remove(host(".A.TXT.partial"));
    put(".A.TXT.partial", "not ours");
    EXPECT_NE(rewriting.commit("A.BAK"), 0);
  }
  EXPECT_EQ(contents("A.TXT"), "old");
  EXPECT_EQ(contents("A.BAK"), "older");
  EXPECT_EQ(contents(".A.TXT.partial"), "not ours");
  EXPECT_EQ(entries(), 3u);
}

// A program that ignores the lock (an editor, `cat >>`) writes the text
// meanwhile: its bytes would be only in the backup, so nothing is replaced.
// A backup that cannot be set aside (every .BA0 to .BA9 taken) is named.
TEST_F(replace_file, a_text_written_meanwhile_or_a_backup_with_no_room_aside_is_left_as_it_is) {
  put("A.TXT", "old");
  {
    dos::replace_file rewriting;
    ASSERT_EQ(rewrite(rewriting, "A.TXT", "new", "A.BAK"), 0);
    std::ofstream(host("A.TXT"), std::ios::app) << " and more";
    EXPECT_EQ(rewriting.commit("A.BAK"), dos::error::sharing_violation);
  }
  EXPECT_EQ(contents("A.TXT"), "old and more");
  EXPECT_FALSE(exists("A.BAK"));
  put("A.BAK", "older");
  for (char digit = '0'; digit <= '9'; ++digit) put(std::string("A.BA") + digit, "kept");
  {
    dos::replace_file rewriting;
    ASSERT_EQ(rewrite(rewriting, "A.TXT", "new", "A.BAK"), 0);
    EXPECT_EQ(rewriting.commit("A.BAK"), dos::error::access_denied);
    EXPECT_EQ(rewriting.stuck_backup(), "A.BAK");
  }
  EXPECT_EQ(contents("A.TXT"), "old and more");
  EXPECT_EQ(contents("A.BAK"), "older");
  EXPECT_EQ(entries(), 12u);
}

// One backup name for two texts: the backup made for the first is never
// replaced by the second's, which is refused naming the first; the first
// text rewritten again replaces its own.
TEST_F(replace_file, a_backup_made_for_another_text_is_never_replaced) {
  put("LETTER.TXT", "letter");
  put("LETTER.KOI", "note");
  dos::replace_file first;
  ASSERT_EQ(rewrite(first, "LETTER.TXT", "letter, new", "LETTER.BAK"), 0);
  ASSERT_EQ(first.commit("LETTER.BAK"), 0);
  dos::replace_file second;
  EXPECT_EQ(rewrite(second, "LETTER.KOI", "note, new", "LETTER.BAK"), dos::error::access_denied);
  EXPECT_EQ(second.clashing_text(), "LETTER.TXT");
  EXPECT_EQ(contents("LETTER.BAK"), "letter");
  EXPECT_EQ(contents("LETTER.KOI"), "note");
  dos::replace_file again;
  ASSERT_EQ(rewrite(again, "LETTER.TXT", "letter, newer", "LETTER.BAK"), 0);
  ASSERT_EQ(again.commit("LETTER.BAK"), 0);
  EXPECT_EQ(contents("LETTER.BAK"), "letter, new");
}

// A text keeps its mode; a result under a new name gets the model's.
TEST_F(replace_file, the_new_file_takes_the_mode_of_the_one_it_replaces) {
  put("A.TXT", "old", 0640);
  dos::replace_file rewriting;
  ASSERT_EQ(rewrite(rewriting, "A.TXT", "new"), 0);
  ASSERT_EQ(rewriting.commit(), 0);
  struct stat st{};
  ASSERT_EQ(stat(host("A.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(replace_file, a_host_name_beyond_8_3_names_its_backup_after_itself) {
  put("letter_00.txt", "text");
  put("LETTER.TXT", "text");
  const std::string backup = dos::host_stem_name(dos::from_host_argument("letter_00.txt"), "BAK");
  ASSERT_FALSE(backup.empty());
  std::string host_path;
  ASSERT_EQ(dos::to_host_path(backup, host_path), 0);
  EXPECT_EQ(fs::path(host_path).filename(), "letter_00.BAK");
  EXPECT_EQ(dos::host_stem_name("LETTER.TXT", "BAK"), "");
}

}  // namespace
