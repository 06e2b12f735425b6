// Large directories and directories the program has left: the aliases stay
// unique, resolve back and come out the same however often and however late
// the directory is listed, and whether it is listed at all.
#include "platform/dos/internal/listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"
#include "platform/dos/names.h"

using dos_listing = dos_dir;

namespace {

// Long names whose first letters are shared, so that the shortened stems of
// different names meet in the same aliases once the numbers grow.
std::string colliding_name(int i) {
  char name[64];
  std::snprintf(name, sizeof name, "file%05d длинное имя.txt", i);
  return name;
}

void touch(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0) << path;
  ::close(fd);
}

}  // namespace

TEST_F(dos_listing, a_hundred_thousand_colliding_long_names_get_unique_aliases_that_resolve_back) {
  constexpr int entries = 100'000;
  for (int i = 0; i < entries; ++i) touch(host(colliding_name(i)));

  const auto first = found("*.*", 0);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(entries));
  EXPECT_EQ(std::unordered_set<std::string>(first.begin(), first.end()).size(), first.size()) << "unique";
  for (int i = 0; i < entries; ++i) {
    ASSERT_LE(first[i].size(), 12u) << first[i];
    std::string host_path;
    ASSERT_EQ(dos::to_host_path(first[i], host_path), dos::error::none) << first[i];
    ASSERT_EQ(host_path, host(colliding_name(i))) << first[i];
  }
  EXPECT_EQ(found("*.*", 0), first) << "a second listing";
}

// A process given one name of a large folder finds it without listing the
// folder, under the alias a listing gives it; and a name keeps its alias
// whatever names are added beside it, so that a process that comes later
// and lists the folder (here: a copy of it with more names) writes beside
// it under the same names.
TEST_F(dos_listing, a_long_name_has_the_same_alias_found_alone_and_listed_among_names_added_later) {
  struct row {
    const char* name;
    std::vector<std::string> added;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 3'000; ++i)
    if (i != 1'500) many.push_back(colliding_name(i));
  const row rows[] = {
      {"Annual report 1996.txt", {"Annual report 1995.txt", "Annual report 1997.txt", "annual.txt"}},
      {"file01500 длинное имя.txt", many},
      {"Мой отчёт за май.txt", {"мой отчёт за май.txt", "МОЙ ОТЧЁТ ЗА МАЙ.TXT", "Мой отчёт за июнь.txt"}},
      {".bashrc", {".bash_history", "bashrc", ".bashrc~"}},
      {"archive.tar.gz", {"archive.tar.bz2", "archive.gz", "Archive.tar.gz"}},
  };
  int n = 0;
  for (const auto& r : rows) {
    const std::string alone = "alone" + std::to_string(n), later = "later" + std::to_string(n++);
    std::filesystem::create_directory(host(alone));
    std::filesystem::create_directory(host(later));
    put(alone + "/" + r.name, "text");
    put(later + "/" + r.name, "text");
    for (const auto& other : r.added) touch(host(later + "/" + other));

    const std::string named = dos::from_host_argument(alone + "/" + r.name);
    EXPECT_EQ(named, alone + "\\" + alias_of(r.name)) << r.name;
    const std::string among = dos::from_host_argument(later + "/" + r.name);
    EXPECT_TRUE(dos::view::listing_of(host(later)).entries().empty()) << "not listed for one name: " << r.name;
    EXPECT_EQ(among.substr(later.size()), named.substr(alone.size())) << r.name;
    EXPECT_EQ(read_all(among), "text") << r.name;

    const auto listed = found(later + "\\*.*", dos::attribute::hidden);
    EXPECT_EQ(listed.size(), r.added.size() + 1) << r.name;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), among.substr(later.size() + 1)), 1) << r.name;
    std::string host_path;
    ASSERT_EQ(dos::to_host_path(among, host_path), dos::error::none) << r.name;
    EXPECT_EQ(host_path, host(later + "/" + r.name));
  }
}

// A file already under the very alias a long name asks for keeps it: the
// long name takes the next code, alone as in a listing.
TEST_F(dos_listing, a_file_under_the_alias_a_long_name_asks_for_keeps_it) {
  const std::string name = "Long letter name.txt";
  const std::string asked = alias_of(name);
  for (const char* dir : {"alone", "listed"}) {
    std::filesystem::create_directory(host(dir));
    put(std::string(dir) + "/" + name, "long");
    put(std::string(dir) + "/" + asked, "short");
  }
  const std::string alone = dos::from_host_argument("alone/" + name);
  EXPECT_NE(alone, "alone\\" + asked);
  EXPECT_EQ(read_all(alone), "long");
  EXPECT_EQ(read_all("alone\\" + asked), "short");
  const auto listed = found("LISTED\\*.*", 0);
  EXPECT_EQ(listed, (std::vector<std::string>{asked, alone.substr(6)}));
}

// Walking on through more folders than are kept whole drops the listing of
// the one left; its names must survive that.
TEST_F(dos_listing, a_directory_left_and_listed_again_keeps_its_names) {
  std::filesystem::create_directory(host("left"));
  for (int i = 0; i < 30; ++i) put("left/" + colliding_name(i), std::to_string(i));
  const auto before = found("LEFT\\*.*", 0);
  ASSERT_EQ(before.size(), 30u);

  std::filesystem::rename(host("left/" + colliding_name(3)), host("left/moved away.txt"));
  for (int i = 0; i < 20; ++i) {
    const std::string other = "other" + std::to_string(i);
    std::filesystem::create_directory(host(other));
    put(other + "/Another long name.txt");
    std::filesystem::current_path(host(other));
    ASSERT_EQ(found("*.*", 0).size(), 1u) << other;
  }
  std::filesystem::current_path(root_);

  const auto after = found("LEFT\\*.*", 0);
  ASSERT_EQ(after.size(), 30u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i == 3) continue;
    EXPECT_EQ(std::count(after.begin(), after.end(), before[i]), 1) << before[i];
    EXPECT_EQ(read_all("LEFT\\" + before[i]), std::to_string(i)) << before[i];
  }
  EXPECT_EQ(std::count(after.begin(), after.end(), before[3]), 0) << "a name handed out is never given to another";
  EXPECT_EQ(read_all("LEFT\\" + before[3]), "<cannot open>");
  EXPECT_EQ(read_all("LEFT\\" + after.back()), "3") << "the moved file under a name of its own";
}
