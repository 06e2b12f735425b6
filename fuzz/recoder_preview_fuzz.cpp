// links: recoder_screens platform_screen
// The recoder's preview on any file, small or larger than the text slot's
// buffer: from any start its lines are the file's bytes from there with
// runs of line ends dropped, bell and tab as blanks, at most 79 to a line
// and 66 lines; each line's start is the file position of its first byte;
// moving on lands where a line began. Drawn through any table, it stays in
// its rows and puts no line-end, bell or tab byte on the screen.
//
// Input: two bytes give the file's size (up to 65535), then one byte the
// code mode and one byte per move (F4, F5 or F6); the file's bytes follow.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "platform/screen/headless.h"
#include "platform/screen/video.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"
#include "recoder/core/tables.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/screens/fresh_start.h"
#include "recoder/screens/menu_screen.h"
#include "recoder/screens/preview.h"

namespace {

using namespace recoder;

struct expected_line {
  std::string text;
  std::int64_t start = 0;
};

bool line_end(char c) { return c == 10 || c == 13; }

// The preview from pos, worked out on the bytes in memory.
std::vector<expected_line> preview_from(const std::string& bytes, std::size_t pos) {
  std::vector<expected_line> lines;
  std::size_t at = pos;
  while (at < bytes.size() && lines.size() < preview_line_count) {
    expected_line line{{}, static_cast<std::int64_t>(at)};
    while (line.text.size() < preview_width && at < bytes.size() && !line_end(bytes[at])) {
      line.text += bytes[at] == 7 || bytes[at] == 9 ? ' ' : bytes[at];
      ++at;
    }
    while (at < bytes.size() && line_end(bytes[at])) ++at;
    lines.push_back(line);
  }
  return lines;
}

void check_preview(const std::string& bytes) {
  const preview_state& p = preview();
  const auto expected = preview_from(bytes, static_cast<std::size_t>(p.starts[0]));
  for (std::size_t i = 0; i < preview_line_count; ++i) {
    if (i < expected.size()) {
      fuzz::require(p.lines[i] == expected[i].text);
      fuzz::require(p.starts[i] == expected[i].start);
      fuzz::require(p.empty[i] == expected[i].text.empty());
    } else {
      fuzz::require(p.lines[i].empty() && p.empty[i]);
    }
  }
}

void check_screen(const std::array<std::string, 4>& outside) {
  const int rows[] = {1, 2, 24, 25};
  for (std::size_t r = 0; r < 4; ++r) fuzz::require(platform::row_text(rows[r]) == outside[r]);
  for (int row = 8; row <= 23; ++row)
    for (int column = 1; column <= video::columns; ++column) {
      const std::uint8_t c = video::char_at(column, row);
      fuzz::require(c != 7 && c != 9 && c != 10 && c != 13);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t file_size = static_cast<std::size_t>(data[0] << 8 | data[1]);
  const int code_mode = data[2] % last_code_mode + 1;
  const std::size_t move_count = data[3] % 16;
  if (size < 4 + move_count) return 0;
  const std::uint8_t* moves = data + 4;
  const std::string tail(reinterpret_cast<const char*>(moves + move_count), size - 4 - move_count);
  if (tail.empty()) return 0;
  // The given bytes again and again up to the size, so that a short input
  // still makes a file beyond the buffer.
  std::string bytes;
  while (bytes.size() < file_size) bytes += tail;
  bytes.resize(std::max<std::size_t>(file_size, 1));

  fuzz::scratch_directory dir;
  dir.write("IN.TXT", bytes);
  platform::use_headless();
  file_manager::reset_screen();
  reset_recoder();
  fuzz::require(reserve_slot_buffers());
  state().target_name = dos::from_host_argument(dir.host("IN.TXT").string());
  fuzz::require(!slot_open_read(text_slot));
  state().name_part = "IN";
  state().ext_part = ".TXT";
  state().code_mode = code_mode;
  state().table_state = state_for_mode(code_mode);
  for (std::size_t b = 0; b < 256; ++b) state().user_table[b] = static_cast<std::uint8_t>(tail[b % tail.size()]);
  state().user_table_loaded = true;
  rebuild_table();

  draw_title();
  draw_menu_and_keys();
  draw_hint_row();
  const std::array<std::string, 4> outside{platform::row_text(1), platform::row_text(2),
                                           platform::row_text(24), platform::row_text(25)};
  build_preview(0);
  check_preview(bytes);
  for (std::size_t m = 0; m < move_count; ++m) {
    switch (moves[m] % 3) {
      case 0: preview_home(); break;
      case 1: preview_line_down(); break;
      case 2: preview_page_down(); break;
    }
    check_preview(bytes);
    draw_status_area();
    check_screen(outside);
  }
  reset_state();
  return 0;
}
