#include "reformatter/core/echo_slicer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/cp866.h"
#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/jobs_test_support.h"

namespace reformatter {
namespace {

class echo_slicer_test : public ::testing::Test {
 protected:
  // Slices `text` as `name` and returns the parts in order.
  std::vector<std::string> slice(std::string_view name, std::string_view text) {
    dir.work_on(name, text);
    {
      // The block destroys the job, and with it the open source, before the files are read back.
      echo_slicer job;
      job.run();
    }
    EXPECT_EQ(dir.read(name), text) << "the file itself is left alone";
    std::vector<std::string> parts;
    // Follows the slicer's naming for names without a directory: LETTER.TXT gives LETTER, and
    // README, where find returns npos, stays whole.
    const std::string base(name.substr(0, name.find('.')));
    for (int n = 0;; ++n) {
      char number[16];
      // The format pads to three digits but does not cut, so n = 1000 looks for .1000 and a part
      // of that name would be counted too.
      std::snprintf(number, sizeof number, ".%03d", n);
      if (!dir.exists(base + number)) break;
      parts.push_back(dir.read(base + number));
    }
    return parts;
  }

  static std::size_t characters(std::string_view part) {
    std::size_t count = 0;
    for (const char c : part) count += c != '\r' && c != '\n';
    return count;
  }

  static std::string joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const auto& part : parts) all += part;
    return all;
  }

  scratch_directory dir;
};

// Paragraphs of `paragraph_lines` lines of 60 letters, an empty line after
// each when `spaced`.
std::string text_of(int paragraphs, int paragraph_lines, bool spaced) {
  std::string text;
  const std::string letters(60, 'x');
  for (int p = 0; p < paragraphs; ++p) {
    for (int l = 0; l < paragraph_lines; ++l) text += letters + "\r\n";
    if (spaced) text += "\r\n";
  }
  return text;
}

TEST_F(echo_slicer_test, a_small_text_is_one_part_with_the_latin_h) {
  dir.write("LETTER.BAK", "old backup");
  const auto parts = slice("LETTER.TXT", "Начало\r\nНН нн\nН\r\nконец"_cp866);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0], std::string("Hачало\r\nHH нн\nH\r\nконец\r\n"_cp866));
  EXPECT_EQ(dir.read("LETTER.BAK"), "old backup");
}

// The parts of an earlier slicing of the same letter in this run give way
// to the new ones; a file at a part name that the run did not make for the
// letter (a user's MEMO.001, another letter's part) is not replaced, and no
// part appears.
TEST_F(echo_slicer_test, replaces_only_the_parts_it_made_for_the_same_letter) {
  state() = program_state{};
  EXPECT_EQ(slice("LETTER.TXT", "short\r\n"), std::vector<std::string>{"short\r\n"});
  EXPECT_EQ(joined(slice("LETTER.TXT", text_of(1, 400, false))), text_of(1, 400, false));
  dir.write("MEMO.001", "the user's own");
  const recorded_display display;
  dir.work_on("MEMO.TXT", text_of(1, 400, false));
  try {
    echo_slicer job;
    job.run();
    ADD_FAILURE() << "MEMO.001 was replaced";
  } catch (const platform::runtime_error_exit& stop) {
    EXPECT_EQ(stop.code, text_job::backup_refused);
  }
  EXPECT_EQ(display.keys_waited, 1) << "the box waits for a key";
  EXPECT_EQ(state().part_in_the_way, dir.dos_name("MEMO.001"));
  EXPECT_EQ(dir.read("MEMO.001"), "the user's own");
  EXPECT_FALSE(dir.exists("MEMO.000"));
}

TEST_F(echo_slicer_test, a_name_without_dot_gets_dotted_parts) {
  const auto parts = slice("README", "text\r\n");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_TRUE(dir.exists("README.000"));
}

TEST_F(echo_slicer_test, closes_a_part_at_the_first_empty_line_after_ten_thousand) {
  const std::string text = text_of(32, 17, true);  // paragraphs of 1020 letters
  const auto parts = slice("LETTER.TXT", text);
  EXPECT_EQ(joined(parts), text);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(characters(parts[3]), 2 * 1020u);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    EXPECT_EQ(characters(parts[i]), 10 * 1020u) << i;
    EXPECT_TRUE(parts[i].ends_with("x\r\n\r\n")) << i;
  }
}

TEST_F(echo_slicer_test, without_empty_lines_cuts_after_the_line_that_follows_twenty_thousand) {
  const std::string text = text_of(1, 700, false);
  const auto parts = slice("LETTER.TXT", text);
  EXPECT_EQ(joined(parts), text);
  ASSERT_EQ(parts.size(), 3u);
  // 334 lines of 60 pass 20000; the line after them closes the part and
  // counts into the next one, which is therefore a line shorter.
  EXPECT_EQ(characters(parts[0]), 335 * 60u);
  EXPECT_EQ(characters(parts[1]), 334 * 60u);
  EXPECT_EQ(characters(parts[2]), 31 * 60u);
}

TEST_F(echo_slicer_test, the_last_part_takes_the_rest_of_a_very_long_text) {
  // 1003 parts' worth: parts 000 to 998 as usual, 999 with the rest.
  const std::string text = text_of(1003, 168, true);  // 10080 letters a paragraph
  const auto parts = slice("BIG.TXT", text);
  ASSERT_EQ(parts.size(), 1000u);
  EXPECT_EQ(joined(parts), text);
  EXPECT_EQ(characters(parts[998]), 10080u);
  EXPECT_EQ(characters(parts[999]), 4 * 10080u);
  EXPECT_FALSE(dir.exists("BIG.1000"));
}

TEST_F(echo_slicer_test, a_text_ending_right_after_a_cut_leaves_an_empty_last_part) {
  const std::string text = text_of(1, 335, false);
  const auto parts = slice("LETTER.TXT", text);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1], "");
}

// A file named like one of its own parts would be overwritten by it; so
// would whatever a name cut to 79 characters happened to name.
TEST_F(echo_slicer_test, refuses_names_it_cannot_cut_safely) {
  const std::string deep = "dir00001/dir00002/dir00003/dir00004/dir00005/dir00006/dir00007/";
  for (const std::string& name : {std::string("LETTER.000"), std::string("letter.001"), std::string("LETTER.999"), deep + "LETTER"}) {
    const recorded_display display;
    scratch_directory fresh;
    std::filesystem::create_directories(fresh.host(deep));
    fresh.work_on(name, "text\r\n");
    try {
      echo_slicer job;
      job.run();
      ADD_FAILURE() << name << " was sliced";
    } catch (const platform::runtime_error_exit& stop) {
      EXPECT_EQ(stop.code, text_job::backup_refused) << name;
    }
    EXPECT_FALSE(display.box.empty()) << name;
    EXPECT_EQ(display.keys_waited, 1) << name << ": the box waits for a key";
    EXPECT_EQ(fresh.read(name), "text\r\n") << name;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fresh.host("")))
      files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << name << ": no part is created";
  }
}

}  // namespace
}  // namespace reformatter
