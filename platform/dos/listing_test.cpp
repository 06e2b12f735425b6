// Large directories and directories the program has left: the aliases stay
// unique, resolve back and come out the same however often and however late
// the directory is listed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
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

// The rule aliases have always been numbered by, as a plain walk: each stem
// counts on from the last number it took to the first alias nobody holds.
std::vector<std::string> walked_aliases(int entries) {
  std::unordered_set<std::string> taken;
  std::unordered_map<std::string, std::uint64_t> last;
  std::vector<std::string> aliases;
  for (int i = 0; i < entries; ++i) {
    const auto stem = dos::names::stem_of(colliding_name(i));
    std::uint64_t& number = last[stem.base + "." + stem.extension];
    std::string alias;
    do alias = dos::names::alias(stem, ++number);
    while (!taken.insert(alias).second);
    aliases.push_back(alias);
  }
  return aliases;
}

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

// The aliases follow from the names alone, by the same rule as ever, so a
// fresh process lists the same directory under the same aliases.
TEST_F(dos_listing, colliding_long_names_are_numbered_as_a_walk_over_the_taken_aliases_would) {
  constexpr int entries = 12'000;
  for (int i = 0; i < entries; ++i) touch(host(colliding_name(i)));
  EXPECT_EQ(found("*.*", 0), walked_aliases(entries));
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
