/*
 * Checks the wrapping of the size message at a width that holds each sentence whole, at one that
 * splits them, and at widths shorter than some words.
 */
#include "platform/screen/internal/size_message.h"

#include <gtest/gtest.h>

namespace {

TEST(size_message, a_wide_enough_terminal_gets_a_sentence_a_line) {
  // The longest sentence has 65 characters, so 79 columns hold it unbroken.
  EXPECT_EQ(platform::size_message(79, 25),
            (std::vector<std::string>{"This program needs a terminal of at least 80 columns and 25 rows;",
                                      "this one has 79 columns and 25 rows.",
                                      "Please enlarge the window, or press Esc to quit."}));
}

TEST(size_message, a_narrow_one_gets_it_wrapped_between_words_and_nothing_wider) {
  // "this one has 30 columns and 10" is exactly 30 characters long: a line may fill the width.
  EXPECT_EQ(platform::size_message(30, 10),
            (std::vector<std::string>{"This program needs a terminal", "of at least 80 columns and 25",
                                      "rows;", "this one has 30 columns and 10", "rows.",
                                      "Please enlarge the window, or", "press Esc to quit."}));
  // Words longer than the line are cut to it.
  for (const int width : {1, 5, 12})
    for (const auto& line : platform::size_message(width, 3))
      EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << line;
}

}  // namespace
