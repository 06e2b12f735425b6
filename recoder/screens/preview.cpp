/*
 * Cuts the loaded text into preview lines and keeps them in one shared state. Moving down does not
 * shift lines: it rebuilds them from a start position noted by the last build, after checking that
 * the line there got a character. The colour step and the hex decoding do not touch the lines.
 */
#include "recoder/screens/preview.h"

#include <algorithm>

#include "recoder/core/digit_values.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"
#include "recoder/file_manager/toolkit_state.h"

namespace recoder {
namespace {

constexpr std::array<int, 7> color_cycle{9, 7, 0, 11, 1, 15, 14};

bool is_line_end(std::uint8_t c) { return c == 10 || c == 13; }

}  // namespace

preview_state& preview() {
  static preview_state the_preview;
  return the_preview;
}

void reset_preview() { preview() = preview_state{}; }

void build_preview(std::int64_t pos) {
  preview_state& p = preview();
  for (auto& line : p.lines) line.clear();
  p.starts.fill(0);
  p.empty.fill(true);
  file_slot& text = state().slots[text_slot];
  if (!text.loaded) return;
  slot_seek(text_slot, pos);
  std::uint8_t c = slot_read_byte(text);
  for (int i = 0;; ++i) {
    p.starts[i] = slot_file_pos(text_slot);
    while (p.lines[i].size() < preview_width && !text.at_end && !is_line_end(c)) {
      p.lines[i] += static_cast<char>(c == 7 || c == 9 ? ' ' : c);
      p.empty[i] = false;
      c = slot_read_byte(text);
    }
    while (!text.at_end && is_line_end(c)) c = slot_read_byte(text);
    if (text.at_end || i == preview_line_count - 1) return;
  }
}

void preview_home() { build_preview(0); }

void preview_line_down() {
  if (!preview().empty[1]) build_preview(preview().starts[1]);
}

void preview_page_down() {
  // 25 rows give 14 lines. The upper bound keeps k inside the 66 lines on a tall screen, the lower
  // one makes the step at least one line.
  const int k = std::clamp(file_manager::toolkit().screen_rows - 11, 1, 60);
  if (!preview().empty[k]) build_preview(preview().starts[k]);
}

void next_preview_color() {
  preview_state& p = preview();
  // The index counts from 1: 2 goes to 3, and 7 wraps to 1.
  p.color_index = p.color_index % static_cast<int>(color_cycle.size()) + 1;
  p.color = color_cycle[static_cast<std::size_t>(p.color_index - 1)];
}

std::string decode_hex_escapes_in_line(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '=' && i + 2 < line.size()) {
      const int high = digit_values[static_cast<std::uint8_t>(line[i + 1])];
      const int low = digit_values[static_cast<std::uint8_t>(line[i + 2])];
      // The OR is negative when either digit is, so one test covers both. "=41" gives 4 * 16 + 1,
      // "A"; after a stray "=" only that character is copied, so "==41" becomes "=A".
      if ((high | low) >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += line[i];
  }
  return out;
}

}  // namespace recoder
