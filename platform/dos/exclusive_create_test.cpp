// A created file is always a new plain file: nothing planted at its name is
// written through, an older plain file is replaced rather than rewritten,
// and a file still being written by another create is left to its writer.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/dos/links.h"
#include "platform/dos/dos_test_support.h"

using dos_exclusive_create = dos_dir;

// Plants each kind of obstacle at OUT.A_K in turn and expects create to refuse it and leave it in
// place. The file behind the first link is checked once, after all the rows.
TEST_F(dos_exclusive_create, nothing_planted_at_the_name_is_written_through_or_removed) {
  const std::string elsewhere = host("elsewhere");
  std::filesystem::create_directory(elsewhere);
  std::ofstream(elsewhere + "/OTHER.DOC") << "theirs";
  put("model.txt");
  chmod((elsewhere + "/OTHER.DOC").c_str(), 0444);
  struct planted {
    const char* what;
    void (*plant)(const std::string& at, const std::string& elsewhere);
    dos::name_holds holds;
  };
  const planted rows[] = {
      {"link to a file elsewhere",
       [](const std::string& at, const std::string& far) { symlink((far + "/OTHER.DOC").c_str(), at.c_str()); },
       dos::name_holds::other},
      {"link to nowhere", [](const std::string& at, const std::string&) { symlink("missing", at.c_str()); },
       dos::name_holds::other},
      {"directory", [](const std::string& at, const std::string&) { mkdir(at.c_str(), 0755); },
       dos::name_holds::other},
      {"FIFO", [](const std::string& at, const std::string&) { mkfifo(at.c_str(), 0644); }, dos::name_holds::other},
  };
  // The rows share one name, so each pass has to clear it before the next plant.
  for (const auto& row : rows) {
    row.plant(host("OUT.A_K"), elsewhere);
    dos::name_holds holds{};
    ASSERT_EQ(dos::what_name_holds("OUT.A_K", holds), 0) << row.what;
    EXPECT_EQ(holds, row.holds) << row.what;
    dos::handle h = -1;
    // The lower-case spelling must reach the same entry, since DOS names ignore case.
    EXPECT_EQ(dos::create("out.a_k", h), dos::error::access_denied) << row.what;
    // lstat looks at the entry itself; stat would follow the link to nowhere and fail although the
    // link is still there.
    struct stat st {};
    EXPECT_EQ(lstat(host("OUT.A_K").c_str(), &st), 0) << row.what << " stays where it was";
    // Removes the link and not its target, so OTHER.DOC survives for the checks below.
    std::filesystem::remove(host("OUT.A_K"));
  }
  // Unchanged mode and text show that create neither wrote through the link nor altered its
  // target's permissions.
  struct stat st {};
  stat((elsewhere + "/OTHER.DOC").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  std::ifstream other(elsewhere + "/OTHER.DOC");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "theirs");
  chmod((elsewhere + "/OTHER.DOC").c_str(), 0644);
}

// KEPT.TXT is a hard link to the same file as OUT.A_K. Truncating in place would change both
// names; removing the old name and creating a new file leaves "older" under KEPT.TXT.
TEST_F(dos_exclusive_create, an_older_plain_file_is_replaced_and_its_other_names_keep_it) {
  put("OUT.A_K", "older");
  ASSERT_EQ(link(host("OUT.A_K").c_str(), host("KEPT.TXT").c_str()), 0);
  ASSERT_EQ(write_file("OUT.A_K", "new"), 0);
  EXPECT_EQ(contents("OUT.A_K"), "new");
  EXPECT_EQ(contents("KEPT.TXT"), "older");
  dos::name_holds holds{};
  ASSERT_EQ(dos::what_name_holds("OUT.A_K", holds), 0);
  EXPECT_EQ(holds, dos::name_holds::plain_file);
  // A name that is absent is an answer, not an error: the call still returns 0.
  ASSERT_EQ(dos::what_name_holds("NONE.TXT", holds), 0);
  EXPECT_EQ(holds, dos::name_holds::nothing);
}

// Closing the first handle does not end the writer's claim, because the duplicate still refers to
// the same open file.
TEST_F(dos_exclusive_create, a_file_being_written_is_its_writers_own_until_its_last_handle_closes) {
  dos::handle first = -1, copy = -1, second = -1;
  ASSERT_EQ(dos::create("A.777", first), 0);
  ASSERT_EQ(dos::write(first, "one", 3), 0);
  ASSERT_EQ(dos::duplicate(first, copy), 0);
  ASSERT_EQ(dos::close(first), 0);
  EXPECT_EQ(dos::create("A.777", second), dos::error::sharing_violation);
  // The refused create must not have truncated the file on its way to failing.
  EXPECT_EQ(contents("A.777"), "one");
  ASSERT_EQ(dos::close(copy), 0);
  // The copy was the last open handle, so the same create now succeeds and replaces "one" with an
  // empty file.
  ASSERT_EQ(dos::create("A.777", second), 0);
  dos::close(second);
  EXPECT_EQ(contents("A.777"), "");
}
