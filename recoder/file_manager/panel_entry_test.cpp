/*
 * Checks the display form of a list cell and what is derived from it, with tables of names and
 * expected texts. Records are made in memory, so no disk is read. The first test takes a found
 * name through entry_of to its cell, its picked path and its system name; the others cover
 * remembered names and the list order.
 */
#include "recoder/file_manager/panel_entry.h"

#include <gtest/gtest.h>

#include "platform/runtime/cp866.h"

namespace file_manager {
namespace {

// Fills in the name and attributes; the record's other fields keep their defaults.
dos::search_record record(std::string name, std::uint8_t attr) {
  dos::search_record r;
  r.name = std::move(name);
  r.attr = attr;
  return r;
}

TEST(panel_entry, display_forms_and_picked_paths) {
  using namespace dos::attribute;
  struct row {
    const char* name;
    std::uint8_t attr;
    std::string_view cur_dir;
    std::string_view display;
    std::string_view path;
  };
  // HID.TXT has both attributes and shows the hidden mark. Names without an extension still end in
  // a dot and three blanks in the path, and the lowered letters of the display form go into the
  // path too. The last row has a Cyrillic name in CP866 bytes.
  const row rows[] = {
      {"README", archive, "C:\\DOCS", "readme      ", "C:\\DOCS\\readme.   "},
      {"A.B", archive, "C:\\", "a        b  ", "C:\\a.b  "},
      {"AUTOEXEC.BAT", archive, "C:\\", "autoexec bat", "C:\\autoexec.bat"},
      {"DOCS", directory, "C:\\", "DOCS        ", "C:\\DOCS.   "},
      {"RO.TXT", archive | read_only, "C:\\", "ro      \xB1txt", "C:\\ro.txt"},
      {"HID.TXT", archive | hidden | read_only, "C:\\", "hid     \xB0txt", "C:\\hid.txt"},
      {"SYS.BIN", dos::attribute::system, "C:\\", "Sys      bin", "C:\\Sys.bin"},
      {"\x8F\x90\x88\x8C\x85\x90.\x92\x95\x92", archive, "C:\\", "\xAF\xE0\xA8\xAC\xA5\xE0   \xE2\xE5\xE2",
       "C:\\\xAF\xE0\xA8\xAC\xA5\xE0.\xE2\xE5\xE2"},
  };
  for (const auto& r : rows) {
    const panel_entry entry = entry_of(record(r.name, r.attr));
    EXPECT_EQ(entry.display, r.display) << r.name;
    EXPECT_EQ(picked_path(r.cur_dir, entry), r.path) << r.name;
    // Commands reach the entry by the name it was found under, marks or not.
    EXPECT_EQ(system_name(entry), r.name);
  }
}

TEST(panel_entry, remembered_names_meet_their_display_forms) {
  struct row {
    std::string_view remembered;
    std::string_view form;
  };
  // "T.TXT" has its dot in column 2, the lowest one searched, and gets 8 blanks. "readme  .txt"
  // has it in column 9 and gets one. Names without a dot are just filled up to 12 columns.
  const row rows[] = {
      {"MY.DIR", "MY       DIR"},  {"NEW", "NEW         "},          {"DOCS", "DOCS        "},
      {"C:\\", "C:\\         "},    {"readme  .txt", "readme   txt"}, {"readme   txt", "readme   txt"},
      {"ABCDEFGH.XYZ", "ABCDEFGH XYZ"}, {"T.TXT", "T        TXT"},
  };
  for (const auto& r : rows) EXPECT_EQ(display_form(r.remembered), r.form) << r.remembered;
  // The mark in column 9 passes for a blank, but a differing letter elsewhere still fails, as the
  // last check shows.
  EXPECT_TRUE(shows("ro      \xB1txt", "ro       txt"));
  EXPECT_TRUE(shows("CONF    \xB0   ", display_form("CONF")));
  EXPECT_FALSE(shows("ro      \xB1txt", "ra       txt"));
}

TEST(panel_entry, directories_come_first_then_byte_order) {
  // Byte 0x80 is a Cyrillic capital that entry_of lowers to 0xA0, so it must sort after "a"
  // (0x61).
  const panel_entry a = entry_of(record("A.TXT", 0)), z = entry_of(record("Z", dos::attribute::directory)),
                    cyr = entry_of(record("\x80", 0)), b = entry_of(record("B", dos::attribute::directory));
  EXPECT_TRUE(listed_before(z, a));
  EXPECT_TRUE(listed_before(b, z));
  EXPECT_TRUE(listed_before(a, cyr));
  // An entry must not come before itself, as the standard sorting algorithms require of their
  // comparison.
  EXPECT_FALSE(listed_before(a, a));
}

}  // namespace
}  // namespace file_manager
