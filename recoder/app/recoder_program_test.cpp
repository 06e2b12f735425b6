/*
 * The whole program is run on a headless screen with a scripted keyboard, and the tests then read
 * the video cells, program_state and the files it left. A script that runs out ends the program
 * with its own exit code, so the screen stays as it was while the program waited for the next key.
 * That makes the length of a script the way to choose the moment examined: one key more answers a
 * box, and Escape or F10 on the bar ends the run with 0.
 */
#include "recoder/app/recoder_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_test_support.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"
#include "recoder/core/state.h"
#include "recoder/file_manager/toolkit_state.h"

namespace recoder {
namespace {

namespace scan = keyboard::scan;
using platform::cells_text;
using platform::key_script;

// A KOI8-R letter: "Привет" and "мир" on two lines with an empty one between.
const std::string koi_letter = "\xF0\xD2\xC9\xD7\xC5\xD4\r\n\r\n\xCD\xC9\xD2\r\n";
// The same letter in CP866. Line ends are the same bytes in both code pages, so whole files can be
// compared.
const std::string cp866_letter = "\x8F\xE0\xA8\xA2\xA5\xE2\r\n\r\n\xAC\xA8\xE0\r\n";

class recoder_program_test : public dos_dir {
 protected:
  // The viewer in the current directory, so that its search asks nothing.
  void SetUp() override {
    dos_dir::SetUp();
    put("WPVIEW.EXE", "#!/bin/sh\n", 0755);
  }

  // Gives each run a new headless machine, so keys_left and the screen speak of the last run only.
  // machine_ does not own the backend.
  int run(const std::vector<std::string>& arguments, key_script keys) {
    machine_ = &platform::use_headless(std::move(keys));
    // Must come before the program starts, because start-up notes the cursor shape it finds and
    // the way out puts it back.
    video::set_cursor_shape(cursor_at_start_);
    return platform::run_program([&] { return run_recoder(arguments); });
  }
  std::size_t keys_left() const { return machine_->keys_left(); }
  // The menu bar's item whose first caption cell is white on black.
  static int highlighted_item() {
    const int columns[] = {1, 14, 30, 47, 64};
    // Stays 0 when no caption is lit and turns to -1 when more than one is; neither can pass for
    // an item number.
    int found = 0;
    for (int item = 1; item <= 5; ++item)
      if (video::attr_at(columns[item - 1], 3) == 0x0F) found = found == 0 ? item : -1;
    return found;
  }
  static bool edit_menu_open() { return cells_text(14, 5, 1) == "╔"; }
  // Both the top left and the bottom right corner are checked, so the box must be 15 columns by 14
  // rows.
  static bool code_menu_open() { return cells_text(47, 5, 1) == "╔" && cells_text(61, 18, 1) == "╝"; }

  platform::headless_backend* machine_ = nullptr;
  std::uint16_t cursor_at_start_ = 0x0607;
};

// The expected exit code wherever a test wants to look at the program while it still waits for a
// key.
constexpr int ran_dry = platform::exhausted_script_exit;

// One script and the state it should stop in. The booleans in keys tell an extended key, given by
// scan code, from a plain character.
struct key_case {
  const char* what;
  std::vector<std::pair<bool, char>> keys;  // extended?, key
  int menu_item;
  bool edit_open, code_open;
};

class main_loop_keys : public recoder_program_test, public ::testing::WithParamInterface<key_case> {};

TEST_P(main_loop_keys, move_the_highlight_and_open_the_menus) {
  const key_case& c = GetParam();
  key_script keys;
  for (const auto& [extended, k] : c.keys) extended ? keys.extended(k) : keys.key(k);
  // None of these scripts leaves the program, so an exit code of 0 would mean that a key was
  // wrongly taken for a way out.
  EXPECT_EQ(run({}, std::move(keys)), ran_dry);
  EXPECT_EQ(state().menu_item, c.menu_item);
  EXPECT_EQ(edit_menu_open(), c.edit_open);
  EXPECT_EQ(code_menu_open(), c.code_open);
  // The lit caption is compared only when both menus are closed; with one open, its frame and
  // menu_item are the evidence.
  if (!c.edit_open && !c.code_open) {
    EXPECT_EQ(highlighted_item(), c.menu_item);
  }
}

// End goes to item 5 without opening anything, so End and Left is the short way into the code menu
// on item 4. From there Right gives 5, Left gives 3 and Escape (27) gives 1. Each case name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    cases, main_loop_keys,
    ::testing::Values(
        key_case{"starts_on_item_1", {}, 1, false, false},
        key_case{"left_from_1_wraps_to_5", {{true, scan::left}}, 5, false, false},
        key_case{"right_from_1_opens_the_editorial_menu", {{true, scan::right}}, 2, true, false},
        key_case{"right_in_the_editorial_menu_goes_to_3", {{true, scan::right}, {true, scan::right}}, 3, false, false},
        key_case{"left_in_the_editorial_menu_goes_to_1", {{true, scan::right}, {true, scan::left}}, 1, false, false},
        key_case{"right_from_3_opens_the_code_menu",
                 {{true, scan::right}, {true, scan::right}, {true, scan::right}}, 4, false, true},
        key_case{"right_from_5_wraps_to_1", {{true, scan::end}, {true, scan::right}}, 1, false, false},
        key_case{"right_in_the_code_menu_goes_to_5",
                 {{true, scan::end}, {true, scan::left}, {true, scan::right}}, 5, false, false},
        key_case{"left_in_the_code_menu_goes_to_3",
                 {{true, scan::end}, {true, scan::left}, {true, scan::left}}, 3, false, false},
        key_case{"escape_in_a_menu_goes_to_1", {{true, scan::end}, {true, scan::left}, {false, 27}}, 1, false, false},
        key_case{"end_and_home_open_nothing", {{true, scan::end}, {true, scan::home}, {true, scan::end}}, 5, false, false},
        key_case{"f3_f7_f8_and_plain_keys_are_ignored", {{true, scan::f3}, {false, 'q'}, {true, scan::f7}, {true, scan::f8}}, 1, false, false},
        key_case{"another_extended_key_opens_nothing_on_item_1", {{true, 0x52}}, 1, false, false},
        key_case{"enter_in_the_code_menu_keeps_it_open",
                 {{true, scan::end}, {true, scan::left}, {true, scan::down}, {false, 13}}, 4, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(recoder_program_test, escape_and_f10_return_to_the_shell_at_once) {
  for (const bool f10 : {false, true}) {
    key_script keys;
    f10 ? keys.extended(scan::f10) : keys.escape();
    // Differs from the fixture's usual 0x0607, so a fixed shape set on the way out would not pass.
    cursor_at_start_ = 0x0B0C;
    EXPECT_EQ(run({}, std::move(keys)), 0);
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_EQ(video::cursor_shape(), 0x0B0C) << "the cursor as the program found it";
    EXPECT_EQ(video::cursor_column(), 1);
    // On a screen of 25 rows the way out writes a space on row 24 and then puts the cursor on row
    // 23. The 0x07 checked below is that space's light grey on black.
    EXPECT_EQ(video::cursor_row(), 23);
    EXPECT_EQ(video::attr_at(1, 24), 0x07);
    EXPECT_EQ(state().menu_item, 5);
  }
}

// A machine that could not start its drawing thread: the program is short
// of memory from the start. It keeps the screen each key was read on.
class half_started_machine : public platform::headless_backend {
 public:
  using headless_backend::headless_backend;
  // Makes start_up fail after the title and menu are drawn, and before any slot buffers are asked
  // for.
  bool started_whole() const override { return false; }
  char next_key() override {
    // The screen is copied before the key is handed over, so each entry shows what the user would
    // have been answering.
    screens.emplace_back();
    for (int row = 1; row <= video::rows; ++row) screens.back() += platform::row_text(row) + "\n";
    return headless_backend::next_key();
  }
  std::vector<std::string> screens;
};

TEST_F(recoder_program_test, a_machine_short_of_memory_at_the_start_shows_the_no_memory_box_and_ends_with_0) {
  put("TEXT.TXT", koi_letter);
  platform::use_headless();
  auto machine = std::make_unique<half_started_machine>(key_script().key(' '));
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
  // reference still reaches the recorded screens after the run.
  auto& keys = *machine;
  platform::use_backend(std::move(machine));
  EXPECT_EQ(platform::run_program([] { return run_recoder({"TEXT.TXT"}); }), 0);
  // One key read means that only the box waited: the main loop was never entered, though a file
  // was named.
  ASSERT_EQ(keys.screens.size(), 1u);
  EXPECT_NE(keys.screens[0].find("MAЛO  ПAMЯTИ"), std::string::npos) << keys.screens[0];
}

TEST_F(recoder_program_test, enter_on_the_run_item_without_a_file_shows_the_nothing_to_do_box) {
  // Both work modes: the editorial one at start, the recoding one after the code menu.
  for (const bool recode : {false, true}) {
    // Both ways end on item 3. The recoding one goes 5, 4, 3 and passes through the code menu,
    // which changes the work mode; the other goes 2, 3 and stays in the editorial mode.
    key_script keys;
    if (recode)
      keys.extended(scan::end).extended(scan::left).extended(scan::left);
    else
      keys.extended(scan::right).extended(scan::right);
    keys.enter();
    EXPECT_EQ(run({}, std::move(keys)), ran_dry);
    // The captions mix Latin look-alikes with Russian letters, as in the p here, so a string
    // retyped in Russian letters alone would not match.
    EXPECT_EQ(cells_text(30, 11, 20), " Не вижу pаботы, шеф");
    EXPECT_EQ(state().work_mode, recode ? work_kind::recode_mode : work_kind::edit_mode);
  }
}

TEST_F(recoder_program_test, a_file_on_the_command_line_comes_up_with_the_code_menu_open_over_it) {
  put("LETTER.KOI", koi_letter);
  EXPECT_EQ(run({"LETTER.KOI"}, {}), ran_dry);
  EXPECT_TRUE(code_menu_open());
  EXPECT_EQ(cells_text(2, 5, 16), " Файл LETTER.KOI");
  // These are the bytes F0 D2 C9 D7 C5 D4 shown as CP866; the line below has CD C9 D2.
  EXPECT_EQ(cells_text(2, 8, 6), "Ё╥╔╫┼╘") << "KOI8-R read as CP866 until a mode is chosen";
  EXPECT_EQ(cells_text(2, 9, 3), "═╔╥") << "the empty line is not shown";
  EXPECT_EQ(cells_text(26, 25, 6), " Home ") << "the preview's keys are offered";
  EXPECT_EQ(file_manager::toolkit().last_key, 0);
}

TEST_F(recoder_program_test, koi_to_alt_writes_the_recoded_file_beside_the_text) {
  put("LETTER.KOI", koi_letter);
  // Four steps down from the first entry choose the mode, and Left closes the menu onto item 3,
  // where Enter runs the pass. The script is const and passed by copy, so the second run below can
  // extend it.
  const key_script keys = key_script{}
                              .extended(scan::down).extended(scan::down).extended(scan::down)
                              .extended(scan::down).enter()  // "Koi =-> Alt"
                              .extended(scan::left)          // to the run item
                              .enter();
  EXPECT_EQ(run({"LETTER.KOI"}, keys), ran_dry) << "the done box waits for a key";
  EXPECT_EQ(cells_text(34, 11, 13), "C Д E Л A H O");
  EXPECT_EQ(contents("LETTER.k_a"), cp866_letter);
  EXPECT_EQ(contents("LETTER.KOI"), koi_letter);
  EXPECT_EQ(cells_text(2, 8, 6), "Привет") << "leaving the menu built the table the preview shows";

  // The added space answers the done box and Escape then leaves; 0 with no keys left shows that
  // the main loop took over again after the pass.
  EXPECT_EQ(run({"LETTER.KOI"}, key_script(keys).key(' ').escape()), 0);
  EXPECT_EQ(keys_left(), 0u);
}

// What stands in the way of a pass and the box that should say so. An empty second_line marks a
// box with a single line of text.
struct refusal_case {
  const char* what;
  std::string text_name;
  bool output_is_a_directory;
  int downs;  // from "OFF  (Alt)   " to the mode run
  std::string first_line, second_line;  // inside the box, at (6, 3) and (6, 5), or (5, 4) alone
};

class refused_passes : public recoder_program_test, public ::testing::WithParamInterface<refusal_case> {};

TEST_P(refused_passes, show_their_box_and_leave_the_text_alone) {
  const refusal_case& c = GetParam();
  put(c.text_name, koi_letter);
  // A directory under the output's name cannot be opened as a file for writing.
  if (c.output_is_a_directory) std::filesystem::create_directory(host("LETTER.k_a"));
  key_script keys;
  for (int i = 0; i < c.downs; ++i) keys.extended(scan::down);
  // With no steps down Enter is left out too, so the mode stays off as it was at the start.
  if (c.downs > 0) keys.enter();
  keys.extended(scan::left).enter();
  EXPECT_EQ(run({c.text_name}, keys), ran_dry);
  if (c.second_line.empty()) {
    EXPECT_EQ(cells_text(30, 11, 20), c.first_line);
  } else {
    EXPECT_EQ(cells_text(30, 10, 20), c.first_line);
    EXPECT_EQ(cells_text(30, 12, 19), c.second_line);
  }
  // Matters most where the output's name is the text's own: a pass that opened it for writing
  // would have emptied the text.
  EXPECT_EQ(contents(c.text_name), koi_letter);
}

// Four steps down choose the mode that writes LETTER.k_a. In one case a directory has that name,
// in the other the text is LETTER.K_A, which is the same name to DOS, where case does not count.
// Eleven steps reach the user mode, which has nothing to do until a table is loaded.
INSTANTIATE_TEST_SUITE_P(
    cases, refused_passes,
    ::testing::Values(
        refusal_case{"mode_off", "LETTER.KOI", false, 0, " Не вижу pаботы, шеф", ""},
        refusal_case{"user_mode_without_a_table", "LETTER.KOI", false, 11, " Не вижу pаботы, шеф", ""},
        refusal_case{"output_is_a_directory", "LETTER.KOI", true, 4, "НЕ МОГУ ОТКРЫТЬ ФАЙЛ",
                     "С ИМЕНЕМ LETTER.k_a"},
        refusal_case{"output_would_be_the_text_itself", "LETTER.K_A", false, 4, "НЕ МОГУ ОТКРЫТЬ ФАЙЛ",
                     "С ИМЕНЕМ LETTER.k_a"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(recoder_program_test, a_missing_file_is_reported_and_the_bar_starts_on_item_1) {
  // With no keys the run stops at the box, so the box itself can be read.
  EXPECT_EQ(run({"MISSING.TXT"}, {}), ran_dry);
  EXPECT_EQ(cells_text(31, 10, 17), "ФAЙЛ  MISSING.TXT");
  EXPECT_NE(cells_text(1, 24, 80).find("Нажмите любую клавишу"), std::string::npos);

  // The same start with one key to answer the box, which brings the program to the menu bar with
  // no file name kept.
  EXPECT_EQ(run({"MISSING.TXT"}, key_script{}.key(' ')), ran_dry);
  EXPECT_EQ(highlighted_item(), 1);
  EXPECT_EQ(cells_text(2, 5, 14), " Файл не задан");
  EXPECT_EQ(cells_text(26, 25, 6), "      ") << "no preview keys without a file";
}

TEST_F(recoder_program_test, help_shows_both_pages_and_the_screen_comes_back) {
  // One key for each help page; the script then runs dry at the menu bar, where the redrawn screen
  // is checked.
  EXPECT_EQ(run({}, key_script{}.extended(scan::f1).key(' ').key(' ')), ran_dry);
  EXPECT_EQ(highlighted_item(), 1);
  EXPECT_EQ(cells_text(2, 5, 14), " Файл не задан");
}

}  // namespace
}  // namespace recoder
