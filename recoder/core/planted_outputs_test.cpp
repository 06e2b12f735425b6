// Whatever someone left at an output's name (a link to a file elsewhere, a
// link to nowhere, a directory, a FIFO) is refused with the box for that
// name: nothing is written through it, the linked file and the text stay
// as they were. A plain file there is replaced; a file another pass is
// still writing is left to it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "recoder/core/code_modes.h"
#include "recoder/core/edit_pass.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/tables.h"
#include "recoder/core/recoder_test_support.h"
#include "recoder/core/text_file.h"

using namespace recoder;
namespace fs = std::filesystem;

namespace {

constexpr int koi_to_alt = 5;
// Plain ASCII, which the recoding used here leaves as it is, so a recoded output can be compared
// with this string directly.
const std::string text = "first line\r\nsecond line\r\n";

// Each test starts with a read-only file in a directory of its own, which the planted links point
// at. Its content and mode show afterwards whether a pass reached through a link.
class planted_outputs : public recoder_dir {
 protected:
  void SetUp() override {
    recoder_dir::SetUp();
    elsewhere_ = host("elsewhere");
    fs::create_directory(elsewhere_);
    std::ofstream(elsewhere_ + "/OTHER.DOC") << "theirs";
    chmod((elsewhere_ + "/OTHER.DOC").c_str(), 0444);
  }
  void TearDown() override {
    chmod((elsewhere_ + "/OTHER.DOC").c_str(), 0644);
    recoder_dir::TearDown();
  }

  // Writes the text anew, loads it and runs the whole pass with screens that do nothing, so the
  // outcome is either the load's refusal or the pass's own.
  outcome recode(const std::string& name) {
    put(name, text);
    if (outcome refused = load_text_slot(name)) return refused;
    state().work_mode = work_kind::recode_mode;
    state().code_mode = koi_to_alt;
    state().table_state = state_for_mode(koi_to_alt);
    return run_recoding_pass({[] {}, [](const failure&) {}});
  }

  // Like recode(), but glues lines. The callback that receives the counts runs before_renames,
  // which lets a test change the directory after the corrected file is written and before it takes
  // the text's name.
  outcome correct(const std::string& name, const std::function<void()>& before_renames = {}) {
    put(name, text);
    if (outcome refused = load_text_slot(name)) return refused;
    state().work_mode = work_kind::edit_mode;
    state().edit_op = glue_lines;
    return run_edit_pass({[] {}, [](const failure&) {},
                          [&](int, const edit_counts&) {
                            if (before_renames) before_renames();
                          },
                          [](std::string_view name) { load_text_slot(name); }});
  }

  std::string other_file() const {
    std::ifstream in(elsewhere_ + "/OTHER.DOC");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string elsewhere_;
};

}  // namespace

TEST_F(planted_outputs, every_output_name_refuses_what_is_no_plain_file) {
  struct planted {
    const char* what;
    std::function<void(const std::string& at, const std::string& elsewhere)> plant;
  };
  const planted entries[] = {
      {"link to a file elsewhere",
       [](const std::string& at, const std::string& far) { fs::create_symlink(far + "/OTHER.DOC", at); }},
      {"link to nowhere", [](const std::string& at, const std::string&) { fs::create_symlink("missing", at); }},
      {"directory", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
      {"FIFO", [](const std::string& at, const std::string&) { mkfifo(at.c_str(), 0644); }},
  };
  struct output {
    const char* text_name;
    const char* output_name;
    bool editorial;
    failure_box box;
  };
  const output outputs[] = {
      {"A.TXT", "A.k_a", false, failure_box::cannot_open},
      {"A.TXT", ".A.k_a.partial", false, failure_box::cannot_open},
      {"A.TXT", ".A.TXT.partial", true, failure_box::cannot_open},
      {"A.TXT", "A.sav", true, failure_box::cannot_delete},
  };
  for (const auto& out : outputs) {
    for (const auto& entry : entries) {
      const std::string label = std::string(out.output_name) + ": " + entry.what;
      entry.plant(host(out.output_name), elsewhere_);
      const outcome got = out.editorial ? correct(out.text_name) : recode(out.text_name);
      ASSERT_TRUE(got.has_value()) << label;
      EXPECT_EQ(got->box, out.box) << label;
      EXPECT_EQ(contents(out.text_name), text) << label;
      EXPECT_TRUE(fs::is_symlink(host(out.output_name)) || fs::exists(host(out.output_name))) << label;
      EXPECT_EQ(other_file(), "theirs") << label;
      struct stat st {};
      stat((elsewhere_ + "/OTHER.DOC").c_str(), &st);
      EXPECT_EQ(st.st_mode & 0777, 0444u) << label;
      // Nothing was written beside the text and the planted entry.
      EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator{}), 3) << label;
      fs::remove_all(host(out.output_name));
      fs::remove(host(out.text_name));
    }
  }
}

TEST_F(planted_outputs, a_plain_file_at_an_output_name_is_replaced_and_its_other_names_keep_it) {
  put("A.k_a", "older");
  put(".A.TXT.partial", "older");
  fs::create_hard_link(host("A.k_a"), host("KEPT1"));
  fs::create_hard_link(host(".A.TXT.partial"), host("KEPT2"));
  EXPECT_EQ(recode("A.TXT"), std::nullopt);
  EXPECT_EQ(contents("A.k_a"), text);
  EXPECT_EQ(correct("A.TXT"), std::nullopt);
  EXPECT_EQ(contents("A.sav"), text);
  EXPECT_EQ(contents("A.TXT"), "first line second line\r\n");
  EXPECT_EQ(contents("KEPT1"), "older");
  EXPECT_EQ(contents("KEPT2"), "older");
}

TEST_F(planted_outputs, the_corrected_file_taking_the_texts_name_is_never_a_link_put_in_its_place) {
  // Between the result box and the renames someone swaps the corrected
  // file for a link: the link stays where it is, the text keeps its name
  // and gets no backup.
  const outcome got = correct("A.TXT", [&] {
    fs::remove(host(".A.TXT.partial"));
    fs::create_symlink(elsewhere_ + "/OTHER.DOC", host(".A.TXT.partial"));
  });
  EXPECT_EQ(got, (failure{failure_box::cannot_rename, "A.TXT", "A.sav"}));
  EXPECT_EQ(contents("A.TXT"), text);
  EXPECT_FALSE(fs::is_symlink(host("A.TXT")));
  EXPECT_FALSE(fs::exists(host("A.sav")));
  EXPECT_TRUE(fs::is_symlink(host(".A.TXT.partial")));
  EXPECT_EQ(other_file(), "theirs");
  EXPECT_TRUE(slot(text_slot).loaded);
}
