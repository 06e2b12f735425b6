// A stop (Ctrl-C, SIGTERM, SIGHUP) asked for while a pass runs ends it at
// its next block, as the program's exit 128 + N: the output goes, the text
// stays whole, and nothing is renamed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/stop_signals.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/edit_pass.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/tables.h"
#include "recoder/core/recoder_test_support.h"
#include "recoder/core/text_file.h"
#include "recoder/core/user_table.h"

using namespace recoder;
namespace fs = std::filesystem;

namespace {

constexpr int koi_to_alt = 5;

class stopped_passes : public recoder_dir {
 protected:
  void SetUp() override {
    recoder_dir::SetUp();
    platform::install_signal_handlers();
    put("A.TXT", text_);
    ASSERT_EQ(load_text_slot("A.TXT"), std::nullopt);
  }

  // The exit code the stop unwinds with, or 0 when the call ran through.
  static int exit_code_of(const std::function<void()>& call) {
    try {
      call();
    } catch (const platform::program_exit& stop) {
      return stop.code;
    }
    return 0;
  }

  static void recode(const std::function<void()>& working) {
    state().work_mode = work_kind::recode_mode;
    state().code_mode = koi_to_alt;
    state().table_state = state_for_mode(koi_to_alt);
    run_recoding_pass({working, [](const failure&) {}});
  }

  // The signal comes while the corrected text is written, or at the
  // result box, whose key wait looks for it.
  static void correct(int signal_number, bool at_result) {
    state().work_mode = work_kind::edit_mode;
    state().edit_op = glue_lines;
    run_edit_pass({[=] {
                     if (!at_result) std::raise(signal_number);
                   },
                   [](const failure&) {},
                   [=](int, const edit_counts&) {
                     if (!at_result) return;
                     std::raise(signal_number);
                     platform::check_stop();
                   },
                   [](std::string_view name) { load_text_slot(name); }});
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::string text_ = numbered_bytes(4 * text_buffer_size);
};

}  // namespace

TEST_F(stopped_passes, a_stop_during_any_pass_removes_its_output_and_leaves_the_text) {
  struct row {
    const char* pass;
    int signal_number;
    std::function<void(int)> run;
  };
  const row rows[] = {
      {"recoding", SIGINT, [](int n) { recode([n] { std::raise(n); }); }},
      {"editorial, while it writes", SIGTERM, [](int n) { correct(n, false); }},
      {"editorial, at its result box", SIGHUP, [](int n) { correct(n, true); }},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(exit_code_of([&] { r.run(r.signal_number); }), 128 + r.signal_number) << r.pass;
    EXPECT_EQ(files(), std::vector<std::string>{"A.TXT"}) << r.pass;
    EXPECT_TRUE(same_bytes(contents("A.TXT"), text_)) << r.pass;
    EXPECT_FALSE(slot(output_slot).open) << r.pass;
    ASSERT_EQ(load_text_slot("A.TXT"), std::nullopt);
  }
}

TEST_F(stopped_passes, a_stop_before_the_output_is_made_removes_nothing) {
  recode([] {});
  const std::string earlier = contents("A.k_a");
  ASSERT_EQ(earlier.size(), text_.size());
  // The low-space warning waits for a key before the corrected file is
  // made: room for the text, but less than the warning's limit.
  static_assert(4 * text_buffer_size < low_space_limit);
  dos::fault::pretend_free_space(low_space_limit - 1);
  state().work_mode = work_kind::edit_mode;
  state().edit_op = glue_lines;
  const int code = exit_code_of([] {
    run_edit_pass({[] {},
                   [](const failure&) {
                     std::raise(SIGINT);
                     platform::check_stop();
                   },
                   [](int, const edit_counts&) {}, [](std::string_view) {}});
  });
  EXPECT_EQ(code, 128 + SIGINT);
  EXPECT_EQ(files(), (std::vector<std::string>{"A.TXT", "A.k_a"}));
  EXPECT_TRUE(same_bytes(contents("A.k_a"), earlier));
}

TEST_F(stopped_passes, a_stop_while_a_big_table_loads_ends_the_load) {
  std::string table;
  while (table.size() < 3 * table_buffer_size) table += "* a comment line of the table\r\n";
  put("BIG.TBL", table + "65-66\r\n");
  std::raise(SIGINT);
  EXPECT_EQ(exit_code_of([] { read_user_table("BIG.TBL"); }), 128 + SIGINT);
  EXPECT_FALSE(state().user_table_loaded);
  slot_close(table_slot);
}
