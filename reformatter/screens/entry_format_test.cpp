/*
 * Checks the dialog's texts character by character, since a text one column too long or short
 * would damage the frame around it. The cases sit at the limits: names longer than their columns,
 * sizes just below and above a unit change, and paths that exactly fit or must be shortened.
 */
#include "reformatter/screens/internal/entry_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace reformatter {
namespace {

// 21 December 1995, 9:05.
constexpr std::uint32_t december_21_1995_at_9_05 = ((15u << 9 | 12u << 5 | 21u) << 16) | (9u << 11 | 5u << 5);

TEST(entry_format, list_cells_keep_dot_entries_whole_and_cut_to_their_columns) {
  EXPECT_EQ(list_cell("README.TXT"), "README   TXT");
  EXPECT_EQ(list_cell("MAKEFILE"), "MAKEFILE    ");
  EXPECT_EQ(list_cell("A.B"), "A        B  ");
  EXPECT_EQ(list_cell("."), ".           ");
  EXPECT_EQ(list_cell(".."), "..          ");
  EXPECT_EQ(list_cell("TOOLONGNAME.HTML"), "TOOLONGN HTM");
}

TEST(entry_format, details_line_of_a_file_and_of_a_directory) {
  EXPECT_EQ(details_line({0x20, december_21_1995_at_9_05, 1500, "LETTER.TXT"}),
            "LETTER   TXT   2k    1500  21-Dec-95  9:05");
  // The size 0 must not appear for a directory; its mark fills the same 12 columns as the two size
  // fields.
  EXPECT_EQ(details_line({0x10, december_21_1995_at_9_05, 0, ".."}),
            "..            DIR<DIR>     21-Dec-95  9:05");
  // A damaged stamp with month 0 must not pick a name from outside the table.
  EXPECT_EQ(details_line({0x20, (1u << 16) | (23u << 11 | 59u << 5), 0, "X"}).substr(25),
            std::string("   1-???") + "-80 23:59");
}

TEST(entry_format, sizes_too_wide_for_their_columns_move_to_a_larger_unit) {
  struct size_case {
    std::uint64_t bytes;
    std::size_t width;
    int unit;
    const char* shown;
  };
  constexpr std::uint64_t mega = 1 << 20;
  // 999 * 1024 bytes still fit as "999k"; one byte more rounds up to "1000k", five characters, and
  // so moves on to "1M". The largest value in eight columns passes "16777216T", nine characters,
  // and stops at "16384P".
  for (const auto& c : {
           size_case{0, 4, 1, "  0k"},
           size_case{1, 4, 1, "  1k"},
           size_case{999 * 1024, 4, 1, "999k"},
           size_case{999 * 1024 + 1, 4, 1, "  1M"},
           size_case{12 * mega, 4, 1, " 12M"},
           size_case{99'999'999, 8, 0, "99999999"},
           size_case{100'000'000, 8, 0, "  97657k"},
           size_case{std::numeric_limits<std::uint64_t>::max(), 4, 1, " 16E"},
           size_case{std::numeric_limits<std::uint64_t>::max(), 8, 0, "  16384P"},
       }) {
    EXPECT_EQ(size_field(c.bytes, c.width, c.unit), c.shown) << c.bytes;
  }
  // In four columns 40,000,000,000 bytes need G, 37.3 rounded up to 38; in eight columns
  // "39062500k" is one too long, so M is used.
  const auto huge = details_line({0x20, december_21_1995_at_9_05, 40'000'000'000, "DISK.IMG"});
  EXPECT_EQ(huge, "DISK     IMG  38G  38147M  21-Dec-95  9:05");
  EXPECT_EQ(huge.size(), entry_line_width);
}

TEST(entry_format, a_long_path_keeps_its_drive_and_its_last_components) {
  EXPECT_EQ(path_line("C:\\TMP\\LETTER.TXT"), "C:\\TMP\\LETTER.TXT" + std::string(25, ' '));
  // Exactly 42 characters is the longest path shown unshortened.
  const std::string fits(42, 'A');
  EXPECT_EQ(path_line(fits), fits);
  EXPECT_EQ(path_line("C:\\PROJECTS\\RUSSIAN\\TEXTS\\LETTERS\\FROM1995\\DECEMBER\\LETTER.TXT"),
            "C:\\...\\FROM1995\\DECEMBER\\LETTER.TXT       ");
}

}  // namespace
}  // namespace reformatter
