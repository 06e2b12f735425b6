/*
 * Compares the complete output of both public operations with expected text, line ends included.
 * One table feeds the same source to both, so a row shows how they differ. A separate case covers
 * line length.
 */
#include "reformatter/core/empty_line_filter.h"

#include <gtest/gtest.h>

#include "reformatter/core/operations_test_support.h"

namespace reformatter {
namespace {

TEST(empty_line_filter, removes_or_collapses_empty_lines) {
  scratch_directory dir;
  const struct {
    const char* what;
    // Of three empty lines, removing drops just the one before b and leaves two; collapsing leaves
    // one. Collapsed text opens with an empty line even when the source has none there.
    std::string source, removed, collapsed;
  } cases[] = {
      {"empty source", "", "\r\n", "\r\n"},
      {"one empty line between", "a\r\n\r\nb\r\n", "a\r\nb\r\n", "\r\na\r\n\r\nb\r\n"},
      {"three empty lines between", "a\r\n\r\n\r\n\r\nb\r\n", "a\r\n\r\n\r\nb\r\n", "\r\na\r\n\r\nb\r\n"},
      {"no empty lines", "a\r\nb\r\n", "a\r\nb\r\n", "\r\na\r\nb\r\n"},
      {"lines of spaces are empty", "a  \r\n   \r\nb", "a\r\nb\r\n", "\r\na\r\n\r\nb\r\n"},
      {"empty lines at the start", "\r\n\r\na\r\n", "\r\n\r\na\r\n", "\r\na\r\n"},
      {"empty lines at the end", "a\r\n\r\n\r\n", "a\r\n\r\n\r\n", "\r\na\r\n\r\n"},
      {"a lone LF is text", "a\n \r\n\r\nb\r\n", "a\n\r\nb\r\n", "\r\na\n\r\n\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_operation<empty_line_filter>(dir, c.source, &empty_line_filter::remove_empty_lines), c.removed)
        << c.what;
    EXPECT_EQ(run_operation<empty_line_filter>(dir, c.source, &empty_line_filter::collapse_empty_lines),
              c.collapsed)
        << c.what;
  }
}

TEST(empty_line_filter, keeps_a_line_longer_than255_characters_whole) {
  scratch_directory dir;
  // At 1000 characters, a reader cutting lines at 255 would leave extra line ends among the
  // letters.
  const std::string long_line(1000, 'w');
  EXPECT_EQ(run_operation<empty_line_filter>(dir, long_line + "\r\n\r\nb\r\n", &empty_line_filter::remove_empty_lines),
            long_line + "\r\nb\r\n");
}

}  // namespace
}  // namespace reformatter
