/*
 * Checks how a backup name is derived from a file name and when that name may be used.
 */
#include "reformatter/core/internal/backup_name.h"

#include <gtest/gtest.h>

#include <string>

namespace reformatter {
namespace {

// Dots in directory names must not count: "DOCS.OLD\README" gains ".BAK" at its end, while "A.B.C"
// is cut at its first dot.
TEST(backup_name, follows_the_first_dot_of_the_last_component) {
  const struct {
    const char* file;
    const char* backup;
  } cases[] = {
      {"TEXT.TXT", "TEXT.BAK"},
      {"README", "README.BAK"},
      {"A.B.C", "A.BAK"},
      {"C:\\DOCS.OLD\\A.TXT", "C:\\DOCS.OLD\\A.BAK"},
      {"C:\\DOCS.OLD\\README", "C:\\DOCS.OLD\\README.BAK"},
      {"A:NOTE", "A:NOTE.BAK"},
      {"LETTER.", "LETTER.BAK"},
  };
  for (const auto& c : cases) EXPECT_EQ(backup_name_of(c.file), c.backup) << c.file;
}

TEST(backup_name, refuses_the_file_itself_and_names_that_do_not_fit) {
  const std::string fits(75, 'N');   // and ".BAK" makes 79
  // With ".BAK" this makes 80, one over the limit.
  const std::string too_long(76, 'N');
  const struct {
    std::string file;
    bool usable;
  } cases[] = {
      {"TEXT.TXT", true},
      {"X.BAK", false},
      {"x.bak", false},
      {"C:\\DIR\\Letter.Bak", false},
      {"X.BAK.TXT", true},
      {fits, true},
      {too_long, false},
  };
  // "X.BAK.TXT" passes because its backup, "X.BAK", is another name.
  for (const auto& c : cases)
    EXPECT_EQ(backup_name_usable(c.file, backup_name_of(c.file)), c.usable) << c.file;
}

}  // namespace
}  // namespace reformatter
