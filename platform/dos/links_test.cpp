// Where a DOS path ends up through symbolic links: the real file's own DOS
// path, or a missing file for a link that leads nowhere.
#include "platform/dos/links.h"

#include <unistd.h>

#include <filesystem>

#include "platform/dos/dos_test_support.h"

using dos_links = dos_dir;

namespace {
// A failed lookup gives a text no host path equals, so the comparison itself reports it.
std::string host_of(const std::string& dos_path) {
  std::string host;
  return dos::to_host_path(dos_path, host) == 0 ? host : "<no host path>";
}
}  // namespace

TEST_F(dos_links, a_link_leads_to_the_dos_path_of_the_file_it_points_to) {
  // Beside the root, not in it, though its path begins with the same characters: a bare prefix
  // comparison would wrongly take it for a directory inside.
  const std::string outside = root_ + ".elsewhere";
  std::filesystem::create_directory(outside);
  std::ofstream(outside + "/Letter.txt") << "far";
  std::filesystem::create_directories(host("real"));
  put("real/LETTER.TXT", "near");
  put("real/Long letter name.txt", "long");
  ASSERT_EQ(symlink((outside + "/Letter.txt").c_str(), host("FAR.TXT").c_str()), 0);
  ASSERT_EQ(symlink("real/LETTER.TXT", host("near.txt").c_str()), 0);
  ASSERT_EQ(symlink("near.txt", host("CHAIN.TXT").c_str()), 0);
  // A relative target counts from the link's own directory, so "../real" leads back into `real`.
  // LONG.TXT then reaches the file in two steps: real/up.txt, then the long name.
  ASSERT_EQ(symlink("../real/Long letter name.txt", host("real/up.txt").c_str()), 0);
  ASSERT_EQ(symlink("real/up.txt", host("LONG.TXT").c_str()), 0);

  struct row {
    std::string link, expected_host, expected_dos;
  };
  // Links are looked up in another case than they were made in (near.txt as NEAR.TXT). An empty
  // `expected_dos` leaves the DOS spelling open, and only the host file reached is compared.
  const row rows[] = {
      {"FAR.TXT", outside + "/Letter.txt", ""},
      {"NEAR.TXT", host("real/LETTER.TXT"), "real\\LETTER.TXT"},
      {"chain.txt", host("real/LETTER.TXT"), "real\\LETTER.TXT"},
      {"LONG.TXT", host("real/Long letter name.txt"), ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.link);
    std::string real = "untouched";
    ASSERT_EQ(dos::resolve_links(r.link, real), dos::error::none);
    EXPECT_EQ(host_of(real), r.expected_host) << real;
    if (!r.expected_dos.empty()) {
      EXPECT_EQ(real, r.expected_dos);
    }
    EXPECT_LE(real.size(), 79u);
  }
  std::filesystem::remove_all(outside);
}

TEST_F(dos_links, what_is_no_link_comes_back_as_given_and_a_link_to_nowhere_is_missing) {
  put("PLAIN.TXT", "p");
  std::filesystem::create_directories(host("dir"));
  ASSERT_EQ(symlink("dir", host("DIRLINK").c_str()), 0);
  put("dir/IN.TXT", "i");
  ASSERT_EQ(symlink("gone.txt", host("DANGLING.TXT").c_str()), 0);
  ASSERT_EQ(symlink("LOOP2.TXT", host("LOOP1.TXT").c_str()), 0);
  ASSERT_EQ(symlink("LOOP1.TXT", host("LOOP2.TXT").c_str()), 0);

  // The three ways to come back as given: a plain file, a name not there yet, and a file behind a
  // linked directory. The last stays "dirlink\IN.TXT" and does not become "dir\IN.TXT", since only
  // the final component is tested for being a link.
  for (const std::string path : {"plain.txt", "NEW.TXT", "dirlink\\IN.TXT"}) {
    SCOPED_TRACE(path);
    std::string real;
    ASSERT_EQ(dos::resolve_links(path, real), dos::error::none);
    EXPECT_EQ(real, path);
  }
  // realpath fails differently for the two, ENOENT for the missing target and ELOOP for the
  // circle, yet both must give the same DOS error.
  for (const std::string path : {"DANGLING.TXT", "LOOP1.TXT"}) {
    SCOPED_TRACE(path);
    std::string real = "untouched";
    EXPECT_EQ(dos::resolve_links(path, real), dos::error::file_not_found);
    EXPECT_EQ(real, "untouched");
  }
  // These errors come from locating the path, before any link is looked at.
  std::string real;
  EXPECT_EQ(dos::resolve_links("NODIR\\X.TXT", real), dos::error::path_not_found);
  EXPECT_EQ(dos::resolve_links("D:\\X.TXT", real), dos::error::invalid_drive);
}
