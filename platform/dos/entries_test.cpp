// Renaming, erasing, attributes and directories on real entries.
#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"

using dos_entries = dos_dir;

namespace {

// Keeps the permission bits and drops the file type, so results compare directly with octal modes.
// If stat fails, the zeroed struct gives 0, which matches none of the modes expected below.
mode_t mode_of(const std::string& host_path) {
  struct stat st {};
  stat(host_path.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST_F(dos_entries, rename_moves_a_file_but_never_over_another) {
  put("letter.txt", "text");
  put("letter.bak", "old backup");
  // The listed target is refused before any host call is made, so the old backup keeps its text.
  EXPECT_EQ(dos::rename("LETTER.TXT", "LETTER.BAK"), dos::error::access_denied);
  EXPECT_EQ(contents("letter.bak"), "old backup");
  // The source is looked up before the target, so a missing source decides the error.
  EXPECT_EQ(dos::rename("MISSING.TXT", "OTHER.TXT"), dos::error::file_not_found);
  // Here the source exists, so the error comes from the target's missing directory.
  EXPECT_EQ(dos::rename("LETTER.TXT", "NODIR\\LETTER.TXT"), dos::error::path_not_found);
  ASSERT_EQ(dos::erase("LETTER.BAK"), 0);
  ASSERT_EQ(dos::rename("LETTER.TXT", "LETTER.BAK"), 0);
  // The backup takes the host name its DOS name had.
  EXPECT_EQ(contents("letter.bak"), "text");
  EXPECT_FALSE(exists("letter.txt"));
}

TEST_F(dos_entries, erase_refuses_what_dos_refuses) {
  put("locked.txt", "", 0444);
  std::filesystem::create_directory(host("dir"));
  // erase tests the owner's write bit itself: the host's unlink asks only for rights on the
  // directory and would remove a 0444 file.
  EXPECT_EQ(dos::erase("LOCKED.TXT"), dos::error::access_denied);
  EXPECT_EQ(dos::erase("DIR"), dos::error::access_denied);
  EXPECT_EQ(dos::erase("MISSING.TXT"), dos::error::file_not_found);
  EXPECT_EQ(dos::erase("NODIR\\X.TXT"), dos::error::path_not_found);
  EXPECT_TRUE(exists("locked.txt"));
}

TEST_F(dos_entries, attributes_follow_the_host_entry) {
  put("plain.txt");
  put("locked.txt", "", 0444);
  put(".profile");
  std::filesystem::create_directory(host("dir"));
  // get_attributes uses stat and never opens the entry, so a FIFO without a writer cannot block
  // it.
  mkfifo(host("pipe").c_str(), 0644);
  struct row {
    const char* path;
    std::uint8_t attr;
  };
  const row rows[] = {
      {"PLAIN.TXT", dos::attribute::archive},
      {"LOCKED.TXT", dos::attribute::archive | dos::attribute::read_only},
      {".PROFILE", dos::attribute::archive | dos::attribute::hidden},
      {"DIR", dos::attribute::directory},
      {"PIPE", dos::attribute::system},
  };
  for (const auto& r : rows) {
    // Starts from 0 for each row, so a value left by the row before cannot pass.
    std::uint8_t attr = 0;
    EXPECT_EQ(dos::get_attributes(r.path, attr), 0) << r.path;
    EXPECT_EQ(attr, r.attr) << r.path;
  }
  std::uint8_t attr = 0;
  EXPECT_EQ(dos::get_attributes("MISSING.TXT", attr), dos::error::file_not_found);
}

TEST_F(dos_entries, setting_attributes_maps_read_only_to_the_write_permission) {
  // put sets the mode with chmod, so the umask cannot take the group's write bit away first.
  put("shared.txt", "", 0664);
  ASSERT_EQ(dos::set_attributes("SHARED.TXT", dos::attribute::read_only | dos::attribute::archive), 0);
  // 0664 & ~0222 = 0444; the archive bit in the request changes nothing.
  EXPECT_EQ(mode_of(host("shared.txt")), 0444u);
  ASSERT_EQ(dos::set_attributes("SHARED.TXT", 0), 0);
  EXPECT_EQ(mode_of(host("shared.txt")), 0644u);  // the owner may write again, nobody else
  // Without read_only the wanted mode is 0644 | 0200 = 0644, the mode it already has, so chmod is
  // skipped and the call still succeeds.
  ASSERT_EQ(dos::set_attributes("SHARED.TXT", dos::attribute::hidden | dos::attribute::system), 0);
  EXPECT_EQ(mode_of(host("shared.txt")), 0644u);
  // The directory bit is refused before the path is even looked up.
  EXPECT_EQ(dos::set_attributes("SHARED.TXT", dos::attribute::directory), dos::error::access_denied);
  EXPECT_EQ(dos::set_attributes("MISSING.TXT", 0), dos::error::file_not_found);
}

TEST_F(dos_entries, directories_are_made_removed_and_entered) {
  ASSERT_EQ(dos::make_dir("WORK"), 0);
  EXPECT_EQ(dos::make_dir("work"), dos::error::access_denied);
  EXPECT_EQ(dos::make_dir("NODIR\\WORK"), dos::error::path_not_found);
  put("WORK/file.txt");
  // The host's rmdir fails with ENOTEMPTY, which from_errno turns into access_denied.
  EXPECT_EQ(dos::remove_dir("WORK"), dos::error::access_denied);
  EXPECT_EQ(dos::change_dir("MISSING"), dos::error::path_not_found);
  EXPECT_EQ(dos::change_dir("WORK\\FILE.TXT"), dos::error::path_not_found);
  ASSERT_EQ(dos::change_dir("WORK"), 0);
  ASSERT_EQ(dos::erase("FILE.TXT"), 0);
  // The host would remove a current directory named through its parent, so remove_dir compares
  // host paths before it calls rmdir.
  EXPECT_EQ(dos::remove_dir("..\\WORK"), dos::error::current_directory);
  ASSERT_EQ(dos::change_dir(".."), 0);
  ASSERT_EQ(dos::remove_dir("WORK"), 0);
  EXPECT_FALSE(exists("WORK"));
  EXPECT_EQ(dos::remove_dir("WORK"), dos::error::path_not_found);
}

TEST_F(dos_entries, the_drive_is_c_with_the_size_of_the_host_file_system) {
  EXPECT_EQ(dos::current_drive(), 2);
  EXPECT_EQ(dos::select_disk(2), 3);
  // The shift binds tighter than the or: 7 | (10 << 8) = 7 + 2560 = 2567, with the major version
  // in the low byte and the minor in the high one.
  EXPECT_EQ(dos::dos_version(), 7 | 10 << 8);
  // These calls count drives from 1, with 0 for the current one, so 0 and 3 both mean C and the
  // two results can be compared.
  const std::int64_t size = dos::disk_size(0), free = dos::disk_free(3);
  EXPECT_GT(size, 0);
  EXPECT_GE(free, 0);
  EXPECT_LE(free, size);
  EXPECT_EQ(dos::disk_size(1), -1);
  EXPECT_EQ(dos::disk_free(4), -1);
}
