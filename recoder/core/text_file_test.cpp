// Loading the text file and the parts of its name.
#include <gtest/gtest.h>

#include "recoder/core/recoder_test_support.h"
#include "recoder/core/text_file.h"

using namespace recoder;

TEST(text_file, split_name_by_the_dos_rule) {
  struct split_case {
    const char* path;
    name_parts parts;
  };
  // The dot in ARCH.V1 stands before the last separator, so NOTES has no extension. The only dot
  // of .profile comes first, so the name is empty and the whole of it is extension.
  const split_case cases[] = {
      {"C:\\MAIL\\LETTER.TXT", {"C:\\MAIL\\", "LETTER", ".TXT"}},
      {"LETTER", {"", "LETTER", ""}},
      {"C:LETTER.TXT", {"C:", "LETTER", ".TXT"}},
      {"ARCH.V1\\NOTES", {"ARCH.V1\\", "NOTES", ""}},
      {"dir/sub/a.b.c", {"dir/sub/", "a.b", ".c"}},
      {".profile", {"", "", ".profile"}},
      {"C:\\DIR\\", {"C:\\DIR\\", "", ""}},
      {"", {"", "", ""}},
  };
  for (const split_case& c : cases) EXPECT_EQ(split_name(c.path), c.parts) << c.path;
}

using text_file_load = recoder_dir;

TEST_F(text_file_load, a_load_sets_the_parts_and_a_failed_one_keeps_them) {
  std::filesystem::create_directory(host("mail"));
  put("mail/letter.txt", "text");
  // The host file is in lower case, yet the upper-case DOS path opens it, and the parts keep the
  // spelling that was asked for.
  ASSERT_EQ(load_text_slot("MAIL\\LETTER.TXT"), std::nullopt);
  const program_state& s = state();
  EXPECT_EQ(s.dir_part + "|" + s.name_part + "|" + s.ext_part, "MAIL\\|LETTER|.TXT");
  EXPECT_TRUE(s.slots[text_slot].loaded);
  EXPECT_EQ(load_text_slot("MAIL\\MISSING.DOC"), (failure{failure_box::not_found, "MAIL\\MISSING.DOC"}));
  EXPECT_EQ(s.dir_part + "|" + s.name_part + "|" + s.ext_part, "MAIL\\|LETTER|.TXT");
  // The parts still name the earlier text, so they alone do not tell whether a text is loaded.
  EXPECT_FALSE(s.slots[text_slot].loaded);
}

// A cut path would name another file or directory: a path over the limit
// is refused whole, and one at the limit is taken whole.
TEST_F(text_file_load, long_paths_are_refused_never_cut) {
  const std::string dir(70, 'd');
  std::filesystem::create_directory(host(dir));
  put(dir + "/abcdefgh.txt", "text");
  // The lengths are 70 + 1 + 9 = 80 and 70 + 1 + 12 = 83. Both files exist, so the second is
  // refused for its length and not because it is missing.
  const std::string at_limit = dir + "\\abcde.txt", over = dir + "\\abcdefgh.txt";
  put(dir + "/abcde.txt", "text");
  ASSERT_EQ(at_limit.size(), max_path_length);
  EXPECT_EQ(load_text_slot(at_limit), std::nullopt);
  EXPECT_EQ(state().dir_part, dir + "\\");
  EXPECT_EQ(load_text_slot(over), (failure{failure_box::not_found, over}));
  EXPECT_EQ(state().name_part, "abcde");
}
