/*
 * Runs output_file against real files in a scratch folder, through opening, writing and then
 * committing or dropping the output. Several tests check that before commit the name is still
 * missing or still holds its old text, and afterwards look at its contents, mode or owner. SetUp
 * makes "elsewhere", so every count of entries starts at one, and a temporary file left behind
 * shows up as one too many.
 */
#include "platform/runtime/output_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "tests/support/scratch_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class output_files_test : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(dir_.host("elsewhere")); }

  std::string path(const std::string& name) const { return dir_.host(name).string(); }
  static bool write(output_file& to, const std::string& bytes) {
    return to.file().write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  // Names that begin with a dot are counted too, so a leftover ".out.partial" is not missed.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.path()), {}));
  }
  // Looks at the name itself rather than at what a link points to, and drops the set-id and sticky
  // bits.
  static fs::perms permissions(const fs::path& file) { return fs::symlink_status(file).permissions() & fs::perms::all; }

  test_support::scratch_directory dir_{"output_files_"};
};

TEST_F(output_files_test, a_new_name_appears_only_when_committed_with_the_umasks_permissions) {
  const mode_t old_mask = ::umask(027);
  {
    auto abandoned = output_file::create(path("out"), stream_mode::untranslated);
    ASSERT_TRUE(abandoned.file);
    EXPECT_TRUE(write(*abandoned.file, "half"));
  }
  EXPECT_EQ(entries(), 1u);  // only "elsewhere"
  auto created = output_file::create(path("out"), stream_mode::dos_text);
  ASSERT_TRUE(created.file);
  EXPECT_TRUE(write(*created.file, "new\n"));
  EXPECT_FALSE(fs::exists(dir_.host("out")));
  EXPECT_TRUE(created.file->commit());
  ::umask(old_mask);
  // The dos_text mode puts a carriage return before the newline, so the four bytes written come
  // out as five.
  EXPECT_EQ(dir_.read("out"), "new\r\n");
  // Umask 027 takes writing from the group and everything from others, which leaves 0640.
  EXPECT_EQ(permissions(dir_.host("out")), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 2u);
}

TEST_F(output_files_test, a_name_taken_while_the_output_was_written_is_left_alone) {
  auto created = output_file::create(path("out"), stream_mode::untranslated);
  ASSERT_TRUE(created.file);
  // The name was free when create looked, so commit places the file only if it still is; this
  // write makes that step fail with EEXIST.
  dir_.write("out", "someone else's");
  EXPECT_TRUE(write(*created.file, "mine"));
  EXPECT_FALSE(created.file->commit());
  EXPECT_EQ(created.file->error(), EEXIST);
  EXPECT_EQ(dir_.read("out"), "someone else's");
  EXPECT_EQ(entries(), 2u);
}

TEST_F(output_files_test, an_old_file_keeps_its_contents_until_commit_and_its_permissions_after) {
  // The first round replaces the file by its own name through create, the second through a
  // symbolic link with replace_in_place.
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place, through a link" : "a stale output");
    dir_.write("text", "old");
    fs::permissions(dir_.host("text"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // A second name for the old inode tells a rename from an overwrite: writing into the old file
    // would change what both names show.
    fs::create_hard_link(dir_.host("text"), dir_.host("other name"));
    if (in_place) fs::create_symlink("text", dir_.host("link"));
    const std::string named = path(in_place ? "link" : "text");
    const auto open = [&] {
      return in_place ? output_file::replace_in_place(named, stream_mode::untranslated)
                      : output_file::create(named, stream_mode::untranslated);
    };
    {
      // This output must be gone before the next open. It holds the lock on "text", and flock also
      // conflicts between two separate opens in one process, so the second open would get
      // file_in_use.
      auto abandoned = open();
      ASSERT_TRUE(abandoned.file);
      EXPECT_TRUE(write(*abandoned.file, "half"));
    }
    EXPECT_EQ(dir_.read("text"), "old");
    auto replaced = open();
    ASSERT_TRUE(replaced.file);
    EXPECT_TRUE(write(*replaced.file, "new"));
    EXPECT_EQ(dir_.read("text"), "old");
    EXPECT_TRUE(replaced.file->commit());
    EXPECT_EQ(dir_.read("text"), "new");
    // The name gets a new file; another name of the old one keeps it.
    EXPECT_EQ(dir_.read("other name"), "old");
    // In the first round no link exists, and is_symlink gives false for a missing name.
    EXPECT_EQ(fs::is_symlink(dir_.host("link")), in_place);
    EXPECT_EQ(permissions(dir_.host("text")), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // "elsewhere", "text" and "other name" make three, and the link of the second round makes
    // four.
    EXPECT_EQ(entries(), in_place ? 4u : 3u);
    // Creating a hard link fails when the name exists, so the second round needs it free. Removing
    // the missing link in the first round is no error.
    fs::remove(dir_.host("other name"));
    fs::remove(dir_.host("link"));
  }
}

TEST_F(output_files_test, what_is_planted_at_the_name_is_refused_and_nothing_is_written_through_it) {
  dir_.write("elsewhere/victim", "victim");
  ::mkfifo(path("fifo").c_str(), 0600);
  fs::create_symlink(dir_.host("elsewhere/victim"), dir_.host("link"));
  // Opening this link for creation would make "elsewhere/nothing", so the check below that it is
  // still missing shows the link was not followed.
  fs::create_symlink(dir_.host("elsewhere/nothing"), dir_.host("dangling"));
  fs::create_directory(dir_.host("folder"));
  const struct {
    const char* name;
    int error;
  } planted[] = {
      {"link", not_a_regular_file},
      {"dangling", not_a_regular_file},
      {"folder", EISDIR},
      {"fifo", not_a_regular_file},
  };
  for (const auto& p : planted) {
    const auto result = output_file::create(path(p.name), stream_mode::untranslated);
    EXPECT_FALSE(result.file) << p.name;
    EXPECT_EQ(result.error, p.error) << p.name;
  }
  EXPECT_EQ(dir_.read("elsewhere/victim"), "victim");
  EXPECT_FALSE(fs::exists(dir_.host("elsewhere/nothing")));
  EXPECT_TRUE(fs::is_empty(dir_.host("folder")));
  // "elsewhere" and the four planted names, with no temporary file beside them.
  EXPECT_EQ(entries(), 5u);
  EXPECT_EQ(error_text(not_a_regular_file), "Not a regular file");
}

TEST_F(output_files_test, a_device_is_written_as_it_is) {
  auto device = output_file::create("/dev/null", stream_mode::untranslated);
  ASSERT_TRUE(device.file);
  EXPECT_TRUE(write(*device.file, "gone"));
  EXPECT_TRUE(device.file->commit());
  // Had the device been replaced like a regular file, the name would now hold a plain file.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(output_files_test, a_file_the_user_may_not_write_is_not_replaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write every file";
  dir_.write("text", "old");
  fs::permissions(dir_.host("text"), fs::perms::owner_read);
  // Both calls fail at their access check, before a lock is taken or a temporary file made, so the
  // count stays at two.
  EXPECT_EQ(output_file::create(path("text"), stream_mode::untranslated).error, EACCES);
  EXPECT_EQ(output_file::replace_in_place(path("text"), stream_mode::untranslated).error, EACCES);
  EXPECT_EQ(entries(), 2u);
}

TEST_F(output_files_test, the_superuser_replacing_a_file_keeps_its_owner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
  dir_.write("text", "old");
  // The test runs as user 0, so a new file would belong to 0 unless the old file's owner and group
  // were copied to it.
  ASSERT_EQ(::chown(path("text").c_str(), 65534, 65534), 0);
  auto replaced = output_file::replace_in_place(path("text"), stream_mode::untranslated);
  ASSERT_TRUE(replaced.file);
  EXPECT_TRUE(replaced.file->commit());
  struct stat now {};
  ASSERT_EQ(::stat(path("text").c_str(), &now), 0);
  EXPECT_EQ(now.st_uid, 65534u);
  EXPECT_EQ(now.st_gid, 65534u);
}

}  // namespace
}  // namespace platform
