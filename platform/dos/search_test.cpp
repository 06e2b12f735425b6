// Find first / find next over a real directory.
#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"
#include "platform/runtime/cp866.h"

namespace attribute = dos::attribute;

class dos_search : public dos_dir {
 protected:
  // One entry for each case of the attribute rule: ordinary files, a read-only one, a dot name
  // that counts as hidden, a directory, and a FIFO that counts as a system entry.
  void SetUp() override {
    dos_dir::SetUp();
    put("plain.txt", "12345");
    put("locked.txt", "", 0444);
    put("readme");
    put(".hidden");
    std::filesystem::create_directory(host("sub"));
    mkfifo(host("pipe").c_str(), 0644);
  }

  using names = std::vector<std::string>;
};

TEST_F(dos_search, the_attribute_mask_adds_hidden_system_and_directory_entries) {
  struct row {
    std::uint8_t mask;
    names expected;
  };
  // LOCKED.TXT belongs here although the mask lacks the read-only bit: only hidden, system and
  // directory bits can keep an entry out.
  const names normal{"LOCKED.TXT", "PLAIN.TXT", "README"};
  const row rows[] = {
      {0, normal},
      {attribute::archive | attribute::read_only, normal},
      {attribute::hidden, {alias_of(".hidden"), "LOCKED.TXT", "PLAIN.TXT", "README"}},
      {attribute::system, {"LOCKED.TXT", "PIPE", "PLAIN.TXT", "README"}},
      {attribute::read_only | attribute::directory | attribute::archive,
       {".", "..", "LOCKED.TXT", "PLAIN.TXT", "README", "SUB"}},
      {attribute::any_file, {".", "..", alias_of(".hidden"), "LOCKED.TXT", "PIPE", "PLAIN.TXT", "README", "SUB"}},
      {attribute::volume_label, {}},
  };
  for (const auto& r : rows) EXPECT_EQ(found("*.*", r.mask), r.expected) << int(r.mask);
}

TEST_F(dos_search, masks_select_by_name) {
  struct row {
    const char* mask;
    names expected;
  };
  // The mask here is archive alone, so "p*" leaves PIPE out as a system entry, and "SUB\\*.*" is
  // empty because the dot entries need the directory bit. "plain.txt" has no wildcard and is
  // located directly instead of being matched against a list.
  const row rows[] = {
      {"*", {"LOCKED.TXT", "PLAIN.TXT", "README"}},
      {"*.TXT", {"LOCKED.TXT", "PLAIN.TXT"}},
      {"*.", {"README"}},
      {"?LAIN.*", {"PLAIN.TXT"}},
      {"p*", {"PLAIN.TXT"}},
      {"plain.txt", {"PLAIN.TXT"}},
      {"*.DOC", {}},
      {"C:*.TXT", {"LOCKED.TXT", "PLAIN.TXT"}},
      {"SUB\\*.*", {}},
  };
  for (const auto& r : rows) EXPECT_EQ(found(r.mask, attribute::archive), r.expected) << r.mask;
  EXPECT_EQ(found("sub\\*.*", attribute::directory), (names{".", ".."}));
}

TEST_F(dos_search, a_record_carries_attributes_time_and_size) {
  dos::search_record record;
  ASSERT_EQ(dos::find_first("PLAIN.TXT", attribute::archive, record), 0);
  EXPECT_EQ(record.name, "PLAIN.TXT");
  EXPECT_EQ(record.attr, attribute::archive);
  EXPECT_EQ(record.size, 5u);
  // The packed date keeps the year, counted from 1980, in its top seven bits: 40 stands for 2020.
  EXPECT_GE(record.time >> 25, 40u);  // written after 2020
  EXPECT_EQ(dos::find_next(record), dos::error::no_more_files);
  // The first exhausted call erased the search, so this one no longer finds its id and must still
  // give the same answer.
  EXPECT_EQ(dos::find_next(record), dos::error::no_more_files);

  ASSERT_EQ(dos::find_first("SUB", attribute::directory, record), 0);
  EXPECT_EQ(record.attr, attribute::directory);
  // Only a regular file reports its size; the host's own figure for a directory is not passed on.
  EXPECT_EQ(record.size, 0u);
  // A hidden file is not found by a search for normal files.
  EXPECT_EQ(dos::find_first(".HIDDEN", attribute::archive, record), dos::error::no_more_files);
}

TEST_F(dos_search, searches_fail_with_dos_errors) {
  dos::search_record record;
  EXPECT_EQ(dos::find_first("*.DOC", 0, record), dos::error::no_more_files);
  // A free name in an existing directory is located without error but not listed, so the search is
  // merely empty. A missing directory before a wildcard, as in the next check, is a path error.
  EXPECT_EQ(dos::find_first("MISSING.TXT", 0, record), dos::error::no_more_files);
  EXPECT_EQ(dos::find_first("NODIR\\*.*", 0, record), dos::error::path_not_found);
  EXPECT_EQ(dos::find_first("PLAIN.TXT\\*.*", 0, record), dos::error::path_not_found);
  EXPECT_EQ(dos::find_first("Q:\\*.*", 0, record), dos::error::invalid_drive);
  // A record whose search failed does not go on with the one it held before.
  ASSERT_EQ(dos::find_first("*.TXT", 0, record), 0);
  // The record's id is cleared before the path is looked at, and ids start at 1, so find_next has
  // nothing to resume.
  EXPECT_EQ(dos::find_first("NODIR\\*.*", 0, record), dos::error::path_not_found);
  EXPECT_EQ(dos::find_next(record), dos::error::no_more_files);
}

TEST_F(dos_search, two_searches_run_side_by_side) {
  dos::search_record outer, inner;
  ASSERT_EQ(dos::find_first("*.TXT", 0, outer), 0);
  ASSERT_EQ(dos::find_first("*.*", attribute::directory, inner), 0);
  EXPECT_EQ(inner.name, ".");
  ASSERT_EQ(dos::find_next(outer), 0);
  // The outer search stood at LOCKED.TXT; its position is kept under its own id, so the inner one
  // does not move it.
  EXPECT_EQ(outer.name, "PLAIN.TXT");
}

// This runs on the host's real root, so it names no expected entry. Dot entries are put ahead of
// the listed ones, which makes the first result enough to check.
TEST(dos_search_root, the_root_has_no_dot_entries) {
  dos::search_record record;
  ASSERT_EQ(dos::find_first("C:\\*.*", attribute::directory, record), 0);
  EXPECT_NE(record.name, ".");
  EXPECT_NE(record.name, "..");
}
