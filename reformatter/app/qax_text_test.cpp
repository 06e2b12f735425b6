#include "reformatter/app/qax_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/iso_converter.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/operations_test_support.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"
#include "reformatter/core/win_converter.h"
#include "tests/support/screen_cells.h"

namespace reformatter {
namespace {

namespace scan = keyboard::scan;
using platform::key_script;

// Enough of everything for each operation to leave its own mark: a line
// too long to keep, a hyphenated word, markup, single and double empty
// lines, Cyrillic letters with a capital Н.
const std::string letter = std::string(
    "Начало письма: эта строка нарочно сделана длинной, чтобы ее пришлось разбить на части.\r\n"
    "Вторая строка с перено-\r\n"
    "сом и <b>разметкой</b> - Новости.\r\n"
    "\r\n"
    "\r\n"
    "Новый абзац после двух пустых строк.\r\n"
    "\r\n"
    "Последний абзац.\r\n"_cp866);

class qax_text_test : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::current_dir(0, saved_directory_);
    ASSERT_EQ(dos::change_dir(dir_.dos_name("")), dos::error::none);
    state() = program_state{};
  }
  void TearDown() override { dos::change_dir("C:\\" + saved_directory_); }

  // Runs the whole program on `keys`; the machine stays for the test to read.
  int run(const std::vector<std::string>& arguments, key_script keys) {
    machine_ = &platform::use_headless(std::move(keys));
    return platform::run_program([&] { return run_qax_text(arguments); });
  }

  std::size_t keys_left() const { return machine_->keys_left(); }

  scratch_directory dir_;
  platform::headless_backend* machine_ = nullptr;

 private:
  std::string saved_directory_;
};

struct dispatch_case {
  bool page_a;
  int position;
  void (*expected)();  // what the position must run; null: nothing at all
};

// Page B position 3 is the collapse of page A position 5, not the removal
// of page A position 4.
const dispatch_case dispatch_cases[] = {
    {true, 1, rewrite_directly<reflow_job, &reflow_job::split_lines>},
    {true, 2, rewrite_directly<reflow_job, &reflow_job::reflow_paragraphs>},
    {true, 3, rewrite_directly<paragraph_spacer, &paragraph_spacer::run>},
    {true, 4, rewrite_directly<empty_line_filter, &empty_line_filter::remove_empty_lines>},
    {true, 5, rewrite_directly<empty_line_filter, &empty_line_filter::collapse_empty_lines>},
    {true, 6, rewrite_directly<koi_converter, &koi_converter::convert_file>},
    {true, 7, rewrite_directly<iso_converter, &iso_converter::convert_file>},
    {true, 8, rewrite_directly<win_converter, &win_converter::convert_file>},
    {true, 9, rewrite_directly<win_converter, &win_converter::html_to_text>},
    {true, 10, slice_directly},
    {false, 1, rewrite_directly<reflow_job, &reflow_job::merge_paragraphs>},
    {false, 2, rewrite_directly<reflow_job, &reflow_job::reflow_paragraphs>},
    {false, 3, rewrite_directly<empty_line_filter, &empty_line_filter::collapse_empty_lines>},
    {false, 4, rewrite_directly<paragraph_spacer, &paragraph_spacer::run>},
    {false, 5, rewrite_directly<koi_converter, &koi_converter::transliterate>},
    {false, 6, rewrite_directly<koi_converter, &koi_converter::convert_file>},
    {false, 7, rewrite_directly<iso_converter, &iso_converter::convert_file>},
    {false, 8, rewrite_directly<win_converter, &win_converter::convert_file>},
    {false, 9, nullptr},
    {false, 10, rewrite_directly<reflow_job, &reflow_job::reflow_paragraphs>},
};

key_script to_position(bool page_a, int position) {
  key_script keys;
  if (!page_a) keys.extended(scan::f2);
  for (int i = 1; i < position; ++i) keys.extended(scan::down);
  return keys;
}

TEST_F(qax_text_test, every_position_on_both_pages_runs_its_operation) {
  std::map<std::pair<bool, int>, std::string> outputs;
  for (const auto& c : dispatch_cases) {
    SCOPED_TRACE((c.page_a ? "page A position " : "page B position ") + std::to_string(c.position));
    const bool slices = c.page_a && c.position == 10;
    std::string expected = letter;
    if (c.expected) {
      dir_.work_on("EXPECTED.TXT", letter);
      state().normal_mode = c.page_a;
      platform::use_headless();
      c.expected();
      expected = dir_.read(slices ? "EXPECTED.000" : "EXPECTED.TXT");
    }

    dir_.write("LETTER.TXT", letter);
    std::filesystem::remove(dir_.host("LETTER.BAK"));
    key_script keys = to_position(c.page_a, c.position).enter();
    if (!c.expected) keys.key(' ');  // for the box that says there is no such operation
    ASSERT_EQ(run({"LETTER.TXT"}, keys.escape()), 0);
    EXPECT_EQ(keys_left(), 0u);

    if (c.expected && !slices) {
      EXPECT_EQ(dir_.read("LETTER.TXT"), expected);
      EXPECT_EQ(dir_.read("LETTER.BAK"), letter);
    } else {
      EXPECT_EQ(dir_.read("LETTER.TXT"), letter);
      EXPECT_FALSE(dir_.exists("LETTER.BAK"));
    }
    if (slices) {
      EXPECT_EQ(dir_.read("LETTER.000"), expected);
    }
    outputs[{c.page_a, c.position}] = dir_.read("LETTER.TXT");
  }
  const auto a = [&](int position) { return outputs[{true, position}]; };
  const auto b = [&](int position) { return outputs[{false, position}]; };
  EXPECT_EQ(b(3), a(5));
  EXPECT_EQ(a(2), b(2));
  EXPECT_EQ(a(2), b(10));
  EXPECT_EQ(a(3), b(4));
  EXPECT_EQ(a(10), b(9));
  // Besides those five groups every position leaves a text of its own on
  // the fixture, so a position wired to another operation cannot pass.
  std::set<std::string> distinct;
  for (const auto& [position, output] : outputs) distinct.insert(output);
  EXPECT_EQ(distinct.size(), 15u);
}

std::string without_cr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// What the operation at a position makes of `text` under the name TWIN.TXT:
// the rewritten text, or the first echo part.
std::string direct_run(const scratch_directory& dir, const dispatch_case& c, const std::string& text) {
  dir.work_on("TWIN.TXT", text);
  state().normal_mode = c.page_a;
  platform::use_headless();
  c.expected();
  return dir.read(c.page_a && c.position == 10 ? "TWIN.000" : "TWIN.TXT");
}

TEST_F(qax_text_test, every_position_gives_a_unix_letter_the_lines_of_its_dos_twin_ended_with_lf) {
  // With the mark that asks HTML -> TXT for a line end.
  const std::string dos = letter + std::string("Разрыв\x10строки.\r\n"_cp866), lf_twin = without_cr(dos);
  for (const auto& c : dispatch_cases) {
    if (!c.expected) continue;
    SCOPED_TRACE((c.page_a ? "page A position " : "page B position ") + std::to_string(c.position));
    const std::string from_dos = direct_run(dir_, c, dos);
    ASSERT_EQ(std::count(from_dos.begin(), from_dos.end(), '\r'), std::count(from_dos.begin(), from_dos.end(), '\n'))
        << "the DOS twin's output has a lone CR or LF";
    EXPECT_EQ(direct_run(dir_, c, lf_twin), without_cr(from_dos));
  }
}

TEST_F(qax_text_test, a_lone_lf_in_a_dos_text_stays_a_character_of_its_line) {
  const std::string text = "a\nb\r\n\r\nc\r\n";
  EXPECT_EQ(direct_run(dir_, dispatch_cases[3], text), "a\nb\r\nc\r\n");
  EXPECT_EQ(direct_run(dir_, dispatch_cases[9], text), text);
}

// A full disk at the last write, or Ctrl-C, at every position that writes:
// the text and the backup of the run before are as they were, and nothing
// else is left of the rewrite.
TEST_F(qax_text_test, a_failed_or_stopped_operation_leaves_the_text_and_the_older_backup) {
  const std::string older_backup = "the backup of the run before\r\n";
  for (const auto& c : dispatch_cases) {
    if (!c.expected) continue;
    for (const bool stop : {false, true}) {
      SCOPED_TRACE((c.page_a ? "page A position " : "page B position ") + std::to_string(c.position) +
                   (stop ? ", Ctrl-C" : ", full disk"));
      for (const auto& entry : std::filesystem::directory_iterator(dir_.host(""))) std::filesystem::remove(entry);
      dir_.write("LETTER.BAK", older_backup);
      dir_.work_on("LETTER.TXT", letter);
      state().normal_mode = c.page_a;
      platform::use_headless();
      if (!stop) dos::fault::fail_writes_after(10);
      testing::internal::CaptureStdout();
      const int code = platform::run_program([&] {
        if (stop) std::raise(SIGINT);
        c.expected();
        return 0;
      });
      const std::string reported = testing::internal::GetCapturedStdout();
      dos::fault::clear();
      EXPECT_EQ(code, stop ? 128 + SIGINT : dos::error::disk_write);
      EXPECT_EQ(reported, stop ? "" : "Runtime error 101\n");
      EXPECT_EQ(dir_.read("LETTER.TXT"), letter);
      EXPECT_EQ(dir_.read("LETTER.BAK"), older_backup);
      std::set<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(dir_.host("")))
        names.insert(entry.path().filename().string());
      // No part appears unless all do, and no temporary file is left.
      EXPECT_EQ(names, (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
    }
  }
}

TEST_F(qax_text_test, menu_comes_back_over_the_new_contents_on_the_item_run) {
  std::string koi = letter;
  for (char& c : koi) c = koi_converter::from_dos(c);
  dir_.write("LETTER.TXT", koi);
  // The script runs dry while the menu waits again.
  EXPECT_EQ(run({"LETTER.TXT"}, to_position(true, 6).enter()), platform::exhausted_script_exit);
  EXPECT_EQ(dir_.read("LETTER.TXT"), letter);
  EXPECT_EQ(test_support::cell_bytes(2, 6, 29), "Вторая строка с перено-      "_cp866);
  for (int column = 30; column <= 52; ++column) EXPECT_EQ(video::attr_at(column, 19), 0xA0);
}

// The dialog takes the first key and the menu, showing the usage box, the
// second; the closing screen then leaves the screen clear.
TEST_F(qax_text_test, without_an_existing_file_the_dialog_opens_first) {
  dir_.write("LETTERS.TXT", letter);
  // ".\" steps pad a name of this very file to 79 characters.
  std::string padded_79;
  while (padded_79.size() + 11 < max_name_length) padded_79 += ".\\";
  padded_79 += "LETTERS.TXT";
  ASSERT_EQ(padded_79.size(), max_name_length);
  struct start_case {
    std::vector<std::string> arguments;
    const char* why;
  };
  const start_case cases[] = {
      {{}, "no argument"},
      {{"NOSUCH.TXT"}, "a name that does not exist"},
      {{padded_79 + "X"}, "a name longer than 79 characters, whose first 79 name a file"},
      {{""}, "an empty name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(run(c.arguments, key_script().escape().key(' ')), 0);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(state().file_name, "");
    EXPECT_EQ(platform::row_text(12), std::string(80, ' '));
    EXPECT_EQ(video::attr_at(1, 12), 0x07);
    EXPECT_FALSE(dir_.exists("LETTERS.BAK"));
  }
  // At 79 characters the name is taken as it stands.
  EXPECT_EQ(run({padded_79}, key_script().enter().escape()), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(dir_.exists("LETTERS.BAK"));
}

// The dialog offers the sorted directory from ".." on; Enter takes the entry
// `downs` steps further.
key_script& pick_entry(key_script& keys, int downs) {
  for (int i = 0; i < downs; ++i) keys.extended(scan::down);
  return keys.enter();
}

TEST_F(qax_text_test, shift_f3_loads_another_file_and_starts_on_the_first_item) {
  dir_.write("LETTER.TXT", letter);
  dir_.write("OTHER.TXT", letter);
  // The dialog then lists "..", "LETTER.BAK", "LETTER.TXT", "OTHER.TXT".
  key_script keys = to_position(true, 4).enter().extended(scan::shift_f3);
  pick_entry(keys, 3).enter().escape();
  ASSERT_EQ(run({"LETTER.TXT"}, keys), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(dir_.read("OTHER.BAK"), letter);

  dir_.work_on("EXPECTED.TXT", letter);
  rewrite_directly<reflow_job, &reflow_job::split_lines>();
  EXPECT_EQ(dir_.read("OTHER.TXT"), dir_.read("EXPECTED.TXT"));
}

TEST_F(qax_text_test, a_directory_on_the_command_line_is_where_the_dialog_opens) {
  dir_.write("LETTER.TXT", letter);
  std::filesystem::create_directory(dir_.host("SUB"));
  dir_.write("SUB/INNER.TXT", letter);
  for (const std::string& named : {std::string("SUB"), dir_.dos_name("SUB")}) {
    SCOPED_TRACE(named);
    ASSERT_EQ(dos::change_dir(dir_.dos_name("")), dos::error::none);
    std::filesystem::remove(dir_.host("SUB/INNER.BAK"));
    // It lists "..", "INNER.TXT": the file is taken and split.
    key_script keys;
    pick_entry(keys, 1).enter().escape();
    EXPECT_EQ(run({named}, keys), 0);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_TRUE(dir_.exists("SUB/INNER.BAK"));
    EXPECT_FALSE(dir_.exists("LETTER.BAK"));
  }
}

TEST_F(qax_text_test, shift_f3_left_with_esc_ends_unless_a_dialog_took_a_file_before) {
  dir_.write("LETTER.TXT", letter);
  dir_.write("OTHER.TXT", letter);

  // Named on the command line, no dialog took a file: the name is gone.
  EXPECT_EQ(run({"LETTER.TXT"}, key_script().extended(scan::shift_f3).escape()), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_FALSE(dir_.exists("LETTER.BAK"));

  // The dialog at start-up took OTHER.TXT; after Esc work goes on with it.
  key_script keys;
  pick_entry(keys, 2).extended(scan::shift_f3).escape().enter().escape();
  EXPECT_EQ(run({}, keys), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_TRUE(dir_.exists("OTHER.BAK"));
  EXPECT_FALSE(dir_.exists("LETTER.BAK"));
}

TEST_F(qax_text_test, f2_keeps_its_page_across_operations) {
  dir_.write("LETTER.TXT", letter);
  // Page B position 6 twice: CP866 to KOI8-R and on again.
  std::string twice = letter;
  for (char& c : twice) c = koi_converter::from_dos(koi_converter::from_dos(c));
  ASSERT_EQ(run({"LETTER.TXT"}, to_position(false, 6).enter().enter().escape()), 0);
  EXPECT_EQ(dir_.read("LETTER.TXT"), twice);
  EXPECT_FALSE(state().normal_mode);
}

}  // namespace
}  // namespace reformatter
