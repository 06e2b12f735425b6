// Names as a DOS program sees them: case, aliases, Cyrillic, and the paths
// that reach the programs from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"
#include "platform/runtime/cp866.h"

using dos_lookup = dos_dir;

namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Until a directory is listed its names are looked for on the disk as given,
// in upper and in lower case; a name found once, or listed, in any case.
TEST_F(dos_lookup, names_are_found_without_regard_to_case) {
  put("Letter.txt", "dear");
  put("notes.txt", "memo");
  for (const char* name : {"NOTES.TXT", "Notes   .TXT  ", "C:notes.txt"}) EXPECT_EQ(read_all(name), "memo") << name;
  EXPECT_EQ(read_all("Letter.txt"), "dear");
  for (const char* name : {"LETTER.TXT", "letter.txt", "LeTtEr.TxT", "C:letter.txt", "LETTER   .TXT  "})
    EXPECT_EQ(read_all(name), "dear") << name;
  EXPECT_EQ(found("*.*", 0), (std::vector<std::string>{"LETTER.TXT", "NOTES.TXT"}));
  put("Other.txt", "listed");
  EXPECT_EQ(found("O*.*", 0), std::vector<std::string>{"OTHER.TXT"});
  EXPECT_EQ(read_all("oThEr.TxT"), "listed");
}

TEST_F(dos_lookup, host_names_that_differ_only_in_case_get_distinct_dos_names) {
  put("Report.txt", "upper");
  put("report.txt", "lower");
  const auto names = found("*.*", 0);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_NE(names[0], names[1]);
  std::vector<std::string> texts{read_all(names[0]), read_all(names[1])};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"lower", "upper"}));
  // The command line hands each file over under a name that reaches it.
  EXPECT_EQ(read_all(dos::from_host_argument("report.txt")), "lower");
  EXPECT_EQ(read_all(dos::from_host_argument("Report.txt")), "upper");
}

TEST_F(dos_lookup, long_names_appear_under_stable_unique_aliases_that_resolve_back) {
  put("Annual report 1996.txt", "a");
  put("Annual report 1997.txt", "b");
  put("annual.txt", "c");
  const auto first = found("*.*", 0);
  EXPECT_EQ(first, (std::vector<std::string>{alias_of("Annual report 1996.txt"), alias_of("Annual report 1997.txt"),
                                             "ANNUAL.TXT"}));
  EXPECT_EQ(found("*.*", 0), first);
  EXPECT_EQ(read_all(dos::names::lower(first[0])), "a");
  EXPECT_EQ(read_all(first[1]), "b");
  // The host name reaches the file too, once no DOS name stands for it.
  EXPECT_EQ(read_all("Annual report 1997.txt"), "b");

  // A new file takes its own alias and leaves the old ones where they were.
  put("Annual report 1995.txt", "z");
  const auto later = found("*.*", 0);
  EXPECT_TRUE(contains(later, alias_of("Annual report 1995.txt")));
  EXPECT_EQ(read_all(first[0]), "a");
  EXPECT_EQ(read_all(alias_of("Annual report 1995.txt")), "z");
}

TEST_F(dos_lookup, cyrillic_names_cross_both_ways) {
  put("Отчёт.txt", "да");
  EXPECT_EQ(found("*.*", 0), std::vector<std::string>{std::string("ОТЧЁТ.TXT"_cp866)});
  EXPECT_EQ(read_all("отчёт.txt"_cp866), "да");
  ASSERT_EQ(write_file("Новый.txt"_cp866, "x"), 0);
  EXPECT_TRUE(exists("Новый.txt"));
  ASSERT_EQ(dos::make_dir("Папка"_cp866), 0);
  EXPECT_TRUE(std::filesystem::is_directory(host("Папка")));
}

// The reformatter's way of rewriting a file: rename it to its backup, then
// create it again under the name it had.
TEST_F(dos_lookup, a_file_rewritten_in_place_keeps_its_host_name) {
  put("Мой отчёт за май.txt", "old");
  const std::string name = dos::from_host_argument("Мой отчёт за май.txt");
  EXPECT_EQ(name, alias_of("Мой отчёт за май.txt"));
  const std::string backup = name.substr(0, name.find('.') + 1) + "BAK";
  ASSERT_EQ(dos::rename(name, backup), 0);
  ASSERT_EQ(write_file(name, "new"), 0);
  EXPECT_EQ(contents("Мой отчёт за май.txt"), "new");
  EXPECT_EQ(read_all(backup), "old");
  EXPECT_EQ(found("*.TXT", 0), std::vector<std::string>{name});
}

TEST_F(dos_lookup, an_alias_handed_out_is_never_given_to_another_file) {
  put("Мой отчёт за май.txt", "may");
  const auto before = found("*.*", 0);
  ASSERT_EQ(before.size(), 1u);
  std::filesystem::rename(host("Мой отчёт за май.txt"), host("elsewhere.txt"));
  put("Мой отчёт за июнь.txt", "june");
  const auto after = found("*.TXT", 0);
  EXPECT_FALSE(contains(after, before[0]));
  dos::handle h = -1;
  EXPECT_EQ(dos::open(before[0], dos::open_mode::read, h), dos::error::file_not_found);
}

TEST_F(dos_lookup, command_line_paths_become_dos_paths) {
  std::filesystem::create_directories(host("docs/Long folder name"));
  put("docs/Long folder name/Мой отчёт за май.txt");
  put("letter.txt");
  const std::string inside = "docs\\" + alias_of("Long folder name") + "\\" + alias_of("Мой отчёт за май.txt");
  EXPECT_EQ(dos::from_host_argument("letter.txt"), "letter.txt");
  EXPECT_EQ(dos::from_host_argument("./docs/Long folder name/Мой отчёт за май.txt"), ".\\" + inside);
  EXPECT_EQ(dos::from_host_argument(host("docs/Long folder name/Мой отчёт за май.txt")), inside);
  EXPECT_EQ(dos::from_host_argument("/"), "C:\\");
  EXPECT_EQ(dos::from_host_argument("/tmp/../tmp/"), "C:\\TMP");

  std::filesystem::current_path(host("docs"));
  const std::string outside = dos::from_host_argument(host("letter.txt"));
  EXPECT_EQ(outside.substr(0, 7), "C:\\TMP\\");
  EXPECT_EQ(outside.substr(outside.size() - 11), "\\LETTER.TXT");
  EXPECT_EQ(dos::from_host_argument("../letter.txt"), "..\\letter.txt");
}

TEST_F(dos_lookup, a_new_file_named_on_the_command_line_is_created_under_its_host_name) {
  const std::string name = dos::from_host_argument("new notes.txt");
  EXPECT_EQ(name, alias_of("new notes.txt"));
  ASSERT_EQ(write_file(name, "n"), 0);
  EXPECT_EQ(contents("new notes.txt"), "n");
}

TEST_F(dos_lookup, the_current_directory_is_reported_as_a_dos_path) {
  std::filesystem::create_directory(host("Sub folder"));
  std::string start, inside;
  ASSERT_EQ(dos::current_dir(0, start), 0);
  EXPECT_EQ(start.substr(0, 4), "TMP\\");
  ASSERT_TRUE(contains(found("*.*", dos::attribute::directory), alias_of("Sub folder")));
  ASSERT_EQ(dos::change_dir(alias_of("Sub folder")), 0);
  EXPECT_EQ(std::filesystem::current_path(), host("Sub folder"));
  ASSERT_EQ(dos::current_dir(3, inside), 0);
  EXPECT_EQ(inside, start + "\\" + alias_of("Sub folder"));
  ASSERT_EQ(dos::change_dir(".."), 0);
  ASSERT_EQ(dos::current_dir(0, inside), 0);
  EXPECT_EQ(inside, start);
  EXPECT_EQ(dos::change_dir("C:\\"), 0);
  ASSERT_EQ(dos::current_dir(0, inside), 0);
  EXPECT_EQ(inside, "");
  EXPECT_EQ(dos::current_dir(1, inside), dos::error::invalid_drive);

  std::string host_path;
  ASSERT_EQ(dos::to_host_path("C:\\TMP", host_path), 0);
  EXPECT_EQ(host_path, "/tmp");
}

// Listings are kept between calls; what others change in the directory,
// even right after the program's own change, must still show.
TEST_F(dos_lookup, listings_follow_changes_made_right_after_the_programs_own) {
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(write_file("OWN" + n + ".TXT", ""), 0);
    put("other" + n + ".txt");
    const auto names = found("*.TXT", 0);
    EXPECT_TRUE(contains(names, "OWN" + n + ".TXT")) << n;
    EXPECT_TRUE(contains(names, "OTHER" + n + ".TXT")) << n;
    std::filesystem::remove(host("other" + n + ".txt"));
    EXPECT_FALSE(contains(found("*.TXT", 0), "OTHER" + n + ".TXT")) << n;
  }
}

// The same for a look-up of one name, and after the program's own deletes
// and renames, which the listing follows without reading the directory.
TEST_F(dos_lookup, names_looked_up_follow_changes_made_right_after_the_programs_own) {
  std::uint8_t attr = 0;
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(write_file("OWN" + n + ".TXT", "x"), 0);
    ASSERT_EQ(dos::rename("OWN" + n + ".TXT", "MOVED" + n + ".TXT"), 0);
    ASSERT_EQ(write_file("GONE" + n + ".TXT", ""), 0);
    ASSERT_EQ(dos::erase("GONE" + n + ".TXT"), 0);
    put("other" + n + ".txt", "theirs");
    EXPECT_EQ(read_all("OTHER" + n + ".TXT"), "theirs") << n;
    EXPECT_EQ(read_all("MOVED" + n + ".TXT"), "x") << n;
    EXPECT_EQ(dos::get_attributes("OWN" + n + ".TXT", attr), dos::error::file_not_found) << n;
    EXPECT_EQ(dos::get_attributes("GONE" + n + ".TXT", attr), dos::error::file_not_found) << n;
    const auto names = found("*.TXT", 0);
    EXPECT_TRUE(contains(names, "MOVED" + n + ".TXT") && contains(names, "OTHER" + n + ".TXT")) << n;
    EXPECT_FALSE(contains(names, "OWN" + n + ".TXT") || contains(names, "GONE" + n + ".TXT")) << n;
    std::filesystem::remove(host("other" + n + ".txt"));
    EXPECT_EQ(dos::get_attributes("OTHER" + n + ".TXT", attr), dos::error::file_not_found) << n;
    // A name the program deleted and someone else made again is there.
    put("GONE" + n + ".TXT", "again");
    EXPECT_EQ(read_all("GONE" + n + ".TXT"), "again") << n;
  }
}

// A directory the user may pass through but not read (mode 311) cannot be
// listed; its entries are still reached by their exact names. The
// superuser reads every directory, so it asks as an unprivileged child.
[[noreturn]] static void reach_through_an_unreadable_directory() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::exit(2);
  const bool reached = dos_dir::read_all("LOCKED\\inner.txt") == "in";
  dos::search_record record;
  const bool unlisted = dos::find_first("LOCKED\\*.*", 0, record) == dos::error::no_more_files;
  std::exit(reached && unlisted ? 0 : 1);
}

TEST_F(dos_lookup, an_unreadable_directory_is_passed_through_by_exact_names) {
  std::filesystem::create_directory(host("locked"));
  put("locked/inner.txt", "in");
  chmod(root_.c_str(), 0755);
  chmod(host("locked").c_str(), 0311);
  EXPECT_EXIT(reach_through_an_unreadable_directory(), ::testing::ExitedWithCode(0), "");
  // Readable again, so that the fixture can remove it.
  chmod(host("locked").c_str(), 0755);
}
