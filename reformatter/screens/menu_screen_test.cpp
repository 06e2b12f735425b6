/*
 * Runs the main menu from a scripted keyboard on a headless screen and compares the cells,
 * attributes and returned position with what is expected. Nearly every test writes a small text
 * file, runs the menu to its end and then reads the screen, which still shows the menu's last
 * state. The file name and the label mode live in the global program state, which the fixture
 * resets before each test. The last test replaces the headless backend with one that records the
 * flag at each pause.
 */
#include "reformatter/screens/menu_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/cp866.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/core/program_state.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/screen_cells.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;
namespace scan = keyboard::scan;

class reformatter_menu_screen : public ::testing::Test {
 protected:
  void SetUp() override {
    state() = program_state{};
    // Upper case on purpose: write_file creates letter.txt, so opening the file also depends on
    // names being matched without regard to case.
    state().file_name = "LETTER.TXT";
  }

  static void write_file(std::string_view bytes, const std::string& name = "letter.txt") {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  static std::uint8_t run(platform::key_script keys, std::uint8_t initial = 1) {
    // Each run starts on a new headless machine, while state() carries over from the run before.
    // Tests that ask how many keys are left install the machine themselves to keep a reference to
    // it.
    platform::use_headless(std::move(keys));
    return run_menu(initial);
  }

  // As a member it is constructed before SetUp and the test body, so the relative names in
  // write_file land in the scratch directory.
  const test_support::scratch_directory scratch_{"menu_screen_", test_support::scratch_directory::current::entered};
};

// The screen's characters from `from` to `to` of a row, as CP866 bytes.
std::string cells(int row, int from = 1, int to = video::columns) {
  return test_support::cell_bytes(from, row, to - from + 1);
}

std::string repeated(std::string_view glyph, int count) { return std::string(count, glyph.front()); }

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const auto part : parts) out += part;
  return out;
}

std::string blanks(int count) { return std::string(count, ' '); }

// The item under the highlight, from the attributes alone; 0 when the item
// rows do not show exactly one highlighted item over plain blue on cyan.
int highlighted_position() {
  int found = 0;
  for (int position = 1; position <= 10; ++position) {
    // Positions 1 to 5 fill the left column and 6 to 10 the right one: position 7 is at column 30,
    // row 20.
    const int column = position <= 5 ? 5 : 30;
    const int row = 19 + (position - 1) % 5;
    // A set shows whether all 23 cells of an item agree; a highlight that covers only part of the
    // item leaves two values and the function gives 0.
    std::set<std::uint8_t> seen;
    for (int k = 0; k < 23; ++k) seen.insert(video::attr_at(column + k, row));
    // The highlight adds 0x6F to the plain 0x31, which makes 0xA0, black on bright green.
    if (seen == std::set<std::uint8_t>{0xA0}) {
      if (found != 0) return 0;
      found = position;
    } else if (seen != std::set<std::uint8_t>{0x31}) {
      return 0;
    }
  }
  return found;
}

TEST_F(reformatter_menu_screen, paints_every_row_of_the_screen) {
  // 10 and 11 letters plus two line ends of 2 bytes each give the 25 that the title box has to
  // show.
  write_file("First line\r\nSecond line\r\n");  // 25 bytes
  EXPECT_EQ(run(platform::key_script().escape()), 0);

  // The divider's junctions in rows 1 and 4 are drawn over once the menu has
  // been left.
  EXPECT_EQ(cells(1), joined({"╔"_cp866, repeated("═"_cp866, 78), "╗"_cp866}));
  EXPECT_EQ(cells(2, 1, 42), "║    Программный продукт предназначен    │"_cp866);
  EXPECT_EQ(cells(3, 1, 43), "║ для переформирования текстовых файлов ─┴─"_cp866);
  EXPECT_EQ(cells(2, 80, 80), "║"_cp866);
  EXPECT_EQ(cells(3, 80, 80), "║"_cp866);
  // The size is right-aligned in columns 36 to 46. The line drawn over column 42 on leaving falls
  // inside that field, so it replaces one of the padding blanks before 25.
  EXPECT_EQ(cells(4),
            "╟────────────── v. 2.1 ───────────╢      ─  25 b╟──────────────────────────────╢"_cp866);
  EXPECT_EQ(cells(5), joined({"║First line"_cp866, blanks(68), "║"_cp866}));
  EXPECT_EQ(cells(6), joined({"║Second line"_cp866, blanks(67), "║"_cp866}));
  for (int row = 7; row <= 16; ++row)
    EXPECT_EQ(cells(row), joined({"║"_cp866, blanks(78), "║"_cp866})) << row;
  EXPECT_EQ(cells(17), joined({"╠"_cp866, repeated("═"_cp866, 78), "╣"_cp866}));
  // 53 blanks fill columns 2 to 54, the flag takes 55 to 78, and one blank remains before the
  // frame in column 80.
  EXPECT_EQ(cells(18), joined({"║"_cp866, blanks(53), repeated("█"_cp866, 24), " ║"_cp866}));
  EXPECT_EQ(cells(19), joined({"║   "_cp866, "  Разбить на строки       КОИ -> ASCII (░▒▓╨╤╥) "_cp866, "  ",
                               repeated("█"_cp866, 24), " ║"_cp866}));
  // Columns 5 to 52 hold both items of a row: 25 cells for the left one with its gap, then 23 for
  // the right one.
  EXPECT_EQ(cells(23, 5, 52), "Убр.двойные пуст.стр.     Нарезка для ФИДО(эхи) "_cp866);
  EXPECT_EQ(cells(24),
            joined({"║  <F2> - все наоборот! <Shift><F3> Загр.нов.файл"_cp866, blanks(30), "║"_cp866}));
  EXPECT_EQ(cells(25), joined({"╚"_cp866, repeated("═"_cp866, 78), "╝"_cp866}));

  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(video::attr_at(column, 4), column >= 36 && column <= 48 ? 0x3E : 0x30) << column;
    EXPECT_EQ(video::attr_at(column, 25), 0x30) << column;
    // The blue background spans the whole 78-column preview window, one column more than the text
    // may use.
    EXPECT_EQ(video::attr_at(column, 5), column >= 2 && column <= 79 ? 0x1F : 0x30) << column;
  }
  // Leaving the menu does not take the highlight off, which is why the other tests can look for it
  // after run_menu has returned.
  EXPECT_EQ(highlighted_position(), 1);
  for (int column = 55; column <= 78; ++column) {
    EXPECT_EQ(video::attr_at(column, 18), 0x3F);
    EXPECT_EQ(video::attr_at(column, 19), 0x3F);
    EXPECT_EQ(video::attr_at(column, 20), 0x39);
    EXPECT_EQ(video::attr_at(column, 21), 0x39);
    EXPECT_EQ(video::attr_at(column, 22), 0x3C);
    EXPECT_EQ(video::attr_at(column, 23), 0x3C);
  }
  // The operation that follows works inside the frame.
  EXPECT_EQ(console::window_left(), 2);
  EXPECT_EQ(console::window_top(), 5);
  EXPECT_EQ(console::window_right(), 79);
  EXPECT_EQ(console::window_bottom(), 24);
}

TEST_F(reformatter_menu_screen, down_and_up_walk_all_positions_and_wrap_between_columns) {
  write_file("text\r\n");
  // Indexed by the number of Down presses: the fifth goes from the foot of the left column to the
  // head of the right one, and the tenth comes back to position 1.
  const std::vector<int> after_downs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
  for (int downs = 0; downs < static_cast<int>(after_downs.size()); ++downs) {
    platform::key_script keys;
    for (int i = 0; i < downs; ++i) keys.extended(scan::down);
    EXPECT_EQ(run(keys.enter()), after_downs[downs]) << downs << " downs";
    EXPECT_EQ(highlighted_position(), after_downs[downs]) << downs << " downs";
  }
  struct move {
    int from;
    char key;
    int to;
  };
  // The pairs cover the edges: Up from 1 wraps to 10, and Right in the right column or Left in the
  // left one stays in place. Staying still takes the highlight off and puts it on again, so a
  // wrong order there would show in the attributes.
  for (const move m :
       {move{1, scan::up, 10}, move{6, scan::up, 5}, move{3, scan::up, 2}, move{5, scan::down, 6},
        move{2, scan::right, 7}, move{7, scan::right, 7}, move{9, scan::left, 4}, move{4, scan::left, 4}}) {
    EXPECT_EQ(run(platform::key_script().extended(m.key).enter(), m.from), m.to)
        << m.from << " " << int{m.key};
    EXPECT_EQ(highlighted_position(), m.to);
  }
}

TEST_F(reformatter_menu_screen, initial_position_is_highlighted) {
  write_file("text\r\n");
  // 9 is reached by one step right and (9 - 1) % 5 = 3 steps down. Values outside 1 to 10 start on
  // position 1; 86 is among them because it is what the menu itself returns for Shift-F3.
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 2},   {5, 5}, {6, 6},  {7, 7},
                                                  {9, 9}, {10, 10}, {0, 1}, {11, 1}, {86, 1}};
  for (const auto& [initial, shown] : cases) {
    EXPECT_EQ(run(platform::key_script().enter(), static_cast<std::uint8_t>(initial)), shown) << initial;
    EXPECT_EQ(highlighted_position(), shown) << initial;
  }
}

TEST_F(reformatter_menu_screen, ending_keys_give_their_results) {
  write_file("text\r\n");
  // Esc gives 0 wherever the highlight is, while Alt-X gives the highlighted position just as
  // Enter does.
  EXPECT_EQ(run(platform::key_script().extended(scan::down).escape()), 0);
  EXPECT_EQ(run(platform::key_script().extended(scan::down).extended(scan::alt_x)), 2);
  EXPECT_EQ(run(platform::key_script().extended(scan::down).extended(scan::shift_f3)), 86);
  // Plain letters and unused function keys change nothing.
  EXPECT_EQ(run(platform::key_script().key('V').key('x').extended(scan::f10).enter(), 4), 4);
}

TEST_F(reformatter_menu_screen, f2_switches_the_labels_and_keeps_the_position) {
  write_file("text\r\n");
  auto& machine = platform::use_headless(platform::key_script().extended(scan::f2).enter());
  EXPECT_EQ(run_menu(8), 8);
  EXPECT_FALSE(state().normal_mode);
  EXPECT_EQ(cells(19, 5, 52), "Слить абзацы в строку     ASCII -> КОИ (░▒▓╨╤╥) "_cp866);
  EXPECT_EQ(cells(22, 5, 52), "Добавить пустые строки    TXT -> HTML (WWW.стр.)"_cp866);
  // Repainting the items gives them all the plain colour, so the highlight has to be added again,
  // exactly once.
  EXPECT_EQ(highlighted_position(), 8);
  EXPECT_EQ(machine.keys_left(), 0u);

  // The reversed set is painted from the start while the flag stays off.
  EXPECT_EQ(run(platform::key_script().extended(scan::f2).extended(scan::f2).enter(), 3), 3);
  EXPECT_FALSE(state().normal_mode);
  EXPECT_EQ(cells(23, 5, 52), "Кирилицу -> латиницей     Предобр.письма Golded "_cp866);
  EXPECT_EQ(highlighted_position(), 3);

  // Esc cancels the choice of an operation but not the switch made by F2.
  EXPECT_EQ(run(platform::key_script().extended(scan::f2).escape(), 3), 0);
  EXPECT_TRUE(state().normal_mode);
  EXPECT_EQ(cells(21, 5, 52), "Добавить пустые строки    Win -> ASCII (└┴┬рст) "_cp866);
}

// Each pop-up is closed with its own keys; then the menu ends on Enter. The
// screen and the cursor are exactly those of a menu that opened none.
TEST_F(reformatter_menu_screen, popups_leave_the_menu_as_it_was_cell_for_cell) {
  write_file("text\r\n");
  std::string help;
  for (int i = 1; i <= 30; ++i) help += "~help~ line " + std::to_string(i) + "\r\n";
  write_file(help, "QAX-TEXT.HLP");

  // Takes the characters and attributes of one screen page together with the cursor position, so a
  // pop-up that restores the text but not a colour or the cursor is caught.
  auto snapshot = [] {
    std::vector<std::uint8_t> bytes(video::page_bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = video::memory().get(i);
    bytes.push_back(static_cast<std::uint8_t>(video::cursor_column()));
    bytes.push_back(static_cast<std::uint8_t>(video::cursor_row()));
    return bytes;
  };
  // The reference run starts on 7 like the visits below; another start would move the highlight
  // and make the snapshots differ.
  EXPECT_EQ(run(platform::key_script().enter(), 7), 7);
  const auto untouched = snapshot();

  struct visit {
    const char* what;
    platform::key_script keys;
  };
  const std::vector<visit> visits = {
      {"help", platform::key_script().extended(scan::f1).key(' ').key(' ')},
      {"help left by Esc", platform::key_script().extended(scan::f1).escape()},
      {"calculator", platform::key_script().extended(scan::f3).text("1/3=").escape()},
      {"calendar", platform::key_script().extended(scan::f4).extended(scan::up).escape()},
      {"all three", platform::key_script()
                        .extended(scan::f4).extended(scan::alt_x)
                        .extended(scan::f1).escape()
                        .extended(scan::f3).text("99*").escape()},
  };
  for (const auto& v : visits) {
    // The table is const, so the script is copied before the closing Enter is added to it.
    auto keys = v.keys;
    // The result also shows where the keys went: an Esc that reached the menu instead of the
    // pop-up would give 0.
    EXPECT_EQ(run(keys.enter(), 7), 7) << v.what;
    EXPECT_EQ(snapshot(), untouched) << v.what;
  }
}

TEST_F(reformatter_menu_screen, preview_cuts_pads_and_shows_control_bytes_as_glyphs) {
  // Lengths around the limit of 77: 76 characters leave two blanks in the 78-column window, 77
  // leave one, and the line of 80 is cut after its first e.
  const std::string exactly_76(76, 'a');
  const std::string exactly_77 = std::string(76, 'b') + 'c';
  const std::string longer = std::string(76, 'd') + "efgh";
  // A lone LF belongs to its line; BEL, BS and ESC are text too.
  write_file(exactly_76 + "\r\n" + exactly_77 + "\r\n" + longer + "\r\nup\ndown\a\b\x1b[2J\r\n");
  run(platform::key_script().escape());
  EXPECT_EQ(cells(5, 2, 79), exactly_76 + "  ");
  EXPECT_EQ(cells(6, 2, 79), exactly_77 + " ");
  EXPECT_EQ(cells(7, 2, 79), std::string(76, 'd') + "e ");
  // 13 characters, control bytes included, and 65 blanks make 78. Had these bytes gone through the
  // console, the cursor would have moved and the text would not sit in consecutive cells.
  EXPECT_EQ(cells(8, 2, 79), "up\ndown\a\b\x1b[2J" + blanks(65));
  for (int row = 9; row <= 16; ++row) {
    EXPECT_EQ(cells(row, 2, 79), std::string(78, ' ')) << row;
    EXPECT_EQ(video::attr_at(2, row), 0x1F) << row;
  }
  EXPECT_EQ(cells(17, 1, 3), "╠══"_cp866);
}

TEST_F(reformatter_menu_screen, preview_shows_a_unix_text_line_by_line) {
  std::string text;
  for (int i = 1; i <= 13; ++i) text += "line " + std::to_string(i) + "\n";
  write_file(std::string(80, 'x') + "\n" + text);
  run(platform::key_script().escape());
  EXPECT_EQ(cells(5, 2, 79), std::string(77, 'x') + " ");
  for (int row = 6; row <= 16; ++row)
    EXPECT_EQ(cells(row, 2, 79), "line " + std::to_string(row - 5) + blanks(row - 5 < 10 ? 72 : 71)) << row;
}

// One character a cell: a line of 80 Cyrillic letters is cut at 77 of them,
// and what CP866 lacks shows as its look-alike.
TEST_F(reformatter_menu_screen, preview_shows_a_utf8_text_decoded) {
  // Each letter takes two bytes in UTF-8, 160 in all. A cut made before decoding would leave only
  // 38 whole letters instead of 77.
  std::string letters;
  for (int i = 0; i < 80; ++i) letters += "ж";
  write_file(letters + "\n«Ёлка» — і ґ €…😀\n");
  run(platform::key_script().escape());
  EXPECT_EQ(cells(5, 2, 79), std::string(77, "ж"_cp866[0]) + " ");
  // Sixteen characters in columns 2 to 17. The emoji, four bytes in the file, becomes a single
  // question mark.
  EXPECT_EQ(cells(6, 2, 17), "\"Ёлка\" - i г E.?"_cp866);
  EXPECT_EQ(cells(6, 18, 79), blanks(62));
}

TEST_F(reformatter_menu_screen, empty_file_shows_twelve_blank_rows_on_blue) {
  write_file("");
  run(platform::key_script().escape());
  // An empty file still has a size, 0; only a file that is not found leaves the field blank.
  EXPECT_EQ(cells(4, 36, 48), "      ─   0 b"_cp866);
  for (int row = 5; row <= 16; ++row) {
    EXPECT_EQ(cells(row, 2, 79), std::string(78, ' ')) << row;
    for (int column = 2; column <= 79; ++column) EXPECT_EQ(video::attr_at(column, row), 0x1F);
  }
}

TEST_F(reformatter_menu_screen, preview_stops_at_ctrl_z) {
  write_file(
      "kept\r\n\x1a"
      "hidden\r\n");
  run(platform::key_script().escape());
  EXPECT_EQ(cells(5, 2, 7), "kept  ");
  // Neither the Ctrl-Z that opens the second line nor the text after it may appear.
  EXPECT_EQ(cells(6, 2, 79), std::string(78, ' '));
}

TEST_F(reformatter_menu_screen, missing_file_shows_usage_and_ends_on_any_key) {
  for (const std::string name : {"", "NOSUCH.TXT"}) {
    state().file_name = name;
    // One key of a single byte and one of two bytes, since the menu has to take the whole key in
    // both cases.
    for (const auto& keys : {platform::key_script().enter(), platform::key_script().extended(scan::down)}) {
      auto& machine = platform::use_headless(keys);
      // With a file present, Enter on position 3 would return 3; without one, the menu treats the
      // key as Esc.
      EXPECT_EQ(run_menu(3), 0) << name;
      // The scan code of an extended key is taken with it, not left for
      // whatever reads the keyboard next.
      EXPECT_EQ(machine.keys_left(), 0u);
      // The eighth line of a box that starts at row 7.
      EXPECT_EQ(cells(14, 25, 53), " ║      ФАЙЛ HЕ HАЙДЕH!     ║"_cp866);
      EXPECT_EQ(cells(4, 36, 48), "      ─     b"_cp866) << "no size for a file that is not there";
    }
  }
}

// Records the flag's attributes at every pause of the animation; Esc
// arrives during the pause numbered `key_at`, in the middle of a cycle.
class flag_watcher : public platform::headless_backend {
 public:
  // A cycle has 12 steps, so 30 is two full rounds and six steps, with the bars far from where
  // they began.
  static constexpr std::size_t key_at = 30;
  void delay(int milliseconds) override {
    pauses.push_back(milliseconds);
    std::vector<std::vector<std::uint8_t>> rows;
    for (int row = 18; row <= 23; ++row) rows.push_back(platform::row_attributes(row));
    snapshots.push_back(rows);
    headless_backend::delay(milliseconds);
    // The key is added after the pause has been recorded and passed on, so the menu finds it when
    // that wait ends and draws no further step.
    if (pauses.size() == key_at) add_keys(platform::key_script().escape());
  }
  std::vector<int> pauses;
  // Indexed by pause, then by row counted from 18, then by column counted from 0.
  std::vector<std::vector<std::vector<std::uint8_t>>> snapshots;
};

TEST_F(reformatter_menu_screen, flag_bars_slide_one_column_per_step_wrap_and_stop_for_a_key_at_once) {
  write_file("text\r\n");
  platform::use_headless();
  auto watcher = std::make_unique<flag_watcher>();
  // Ownership goes to the platform on the next line; the reference stays usable while the watcher
  // is the installed backend.
  auto& flag = *watcher;
  platform::use_backend(std::move(watcher));
  EXPECT_EQ(run_menu(1), 0);

  // A step of six rows every 18 ms, the pace of a 3 ms pause per row; the
  // key is taken right after the pause it came in.
  ASSERT_EQ(flag.pauses.size(), flag_watcher::key_at);
  for (int ms : flag.pauses) EXPECT_EQ(ms, 18);

  const std::uint8_t bright[] = {0x3F, 0x3F, 0x39, 0x39, 0x3C, 0x3C};
  auto dark_after = [](int steps, int column) {
    // Moves a column back by the steps taken, inside the 24-column lane from 55 to 78, to see
    // whether a bar began there. After one step column 55 maps to 78, which was dark. The second +
    // 24 is needed because % gives a negative remainder for a negative number in C++.
    const int start = 55 + ((column - 55 - steps) % 24 + 24) % 24;
    return (start >= 64 && start <= 66) || (start >= 76 && start <= 78);
  };
  for (std::size_t pause = 0; pause < flag.pauses.size(); ++pause) {
    for (int r = 0; r < 6; ++r) {
      for (int column = 55; column <= 78; ++column) {
        // The first pause comes after the first step, hence the + 1. A dark cell is 8 lower: 0x3F
        // becomes 0x37.
        const std::uint8_t expected = dark_after(static_cast<int>(pause) + 1, column) ? bright[r] - 8 : bright[r];
        ASSERT_EQ(flag.snapshots[pause][r][column - 1], expected)
            << "pause " << pause << " row " << 18 + r << " column " << column;
      }
    }
  }
  // Whole again, though the bars stopped half-way round.
  for (int r = 0; r < 6; ++r)
    for (int column = 55; column <= 78; ++column) EXPECT_EQ(video::attr_at(column, 18 + r), bright[r]);
}

}  // namespace
}  // namespace reformatter
