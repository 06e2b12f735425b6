// Menu item 3 in the editorial mode on the headless machine: the result
// box waits before anything is renamed, then the corrected text is loaded
// and previewed.
#include "recoder/screens/edit_pass_screen.h"

#include <gtest/gtest.h>

#include "recoder/core/edit_operations.h"
#include "recoder/core/text_file.h"
#include "recoder/screens/edit_screens_test_support.h"
#include "recoder/screens/preview.h"

using namespace recoder;

namespace {

class edit_pass_screen : public edit_screens {
 protected:
  // Writes the text to a real file, loads it into the text slot and chooses the correction the
  // pass will run. A failed ASSERT leaves just this helper, not the test that called it.
  void load_text(std::string_view text, int op) {
    put("TEXT.TXT", std::string(text));
    ASSERT_EQ(load_text_slot("TEXT.TXT"), std::nullopt);
    state().edit_op = op;
  }
};

}  // namespace

TEST_F(edit_pass_screen, the_counts_box_waits_then_the_corrected_text_is_previewed) {
  load_text("Ах, пере-\r\nнос\nи ещё\r\n\r\nконец"_cp866, remove_hyphens);
  ASSERT_TRUE(stops_in_a_box({}, [] { run_edit_pass(); }));
  EXPECT_EQ(platform::cells_text(32, 9, 19), "Убpано      Склеено");
  // The hyphen before the DOS line end is removed and its line joined, giving 1 and 1; the bare
  // line feed after it is a join without a hyphen, giving 0 and 1. The empty line separates
  // paragraphs and is not joined.
  EXPECT_EQ(platform::cells_text(29, 12, 17), "DOS   1         1");
  EXPECT_EQ(platform::cells_text(29, 13, 17), "UNIX  0         1");
  EXPECT_FALSE(exists("TEXT.sav")) << "nothing is renamed while the box waits";
  EXPECT_FALSE(exists("TEXT.777")) << "a run that ends in the box leaves only the text";
  EXPECT_EQ(contents("TEXT.TXT"), "Ах, пере-\r\nнос\nи ещё\r\n\r\nконец"_cp866);

  // The first run was abandoned in its box, so the second begins from a freshly loaded text.
  load_text("Ах, пере-\r\nнос\nи ещё\r\n\r\nконец"_cp866, remove_hyphens);
  // The blank closes the counts box, and the run then finishes without asking for another key.
  EXPECT_FALSE(stops_in_a_box(platform::key_script{}.key(' '), [] { run_edit_pass(); }));
  EXPECT_EQ(contents("TEXT.TXT"), "Ах, перенос и ещё\r\n\r\nконец"_cp866);
  EXPECT_EQ(preview().lines[0], "Ах, перенос и ещё"_cp866);
  // The empty line between the paragraphs takes no line of the preview.
  EXPECT_EQ(preview().lines[1], "конец"_cp866);
}

TEST_F(edit_pass_screen, the_fixes_box_counts_the_changes) {
  load_text("a\r\n\r\nb", insert_two_spaces);
  ASSERT_TRUE(stops_in_a_box({}, [] { run_edit_pass(); }));
  EXPECT_EQ(platform::cells_text(34, 10, 13), "C Д E Л A H O");
  // Two lines with text get two blanks each, 2 x 2 = 4; the empty line gets none.
  EXPECT_EQ(platform::cells_text(32, 12, 9), "Пpавок  4");
}

TEST_F(edit_pass_screen, a_refusal_is_shown_in_its_box) {
  load_text("a  b", squeeze_two_spaces);
  // Made read-only after the load, so the refusal comes from the pass itself.
  chmod(host("TEXT.TXT").c_str(), 0444);
  ASSERT_TRUE(stops_in_a_box({}, [] { run_edit_pass(); }));
  EXPECT_EQ(platform::cells_text(30, 10, 20), "НЕ МОГУ ОТКРЫТЬ ФАЙЛ");
  EXPECT_EQ(platform::cells_text(30, 12, 17), "С ИМЕНЕМ TEXT.TXT");
  EXPECT_FALSE(exists("TEXT.777"));
}
