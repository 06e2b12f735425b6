// links: reformatter_screens
// The calculator on random keys: after every key the display holds a sign
// (blank or "-") and, right-aligned in its fifteen cells, "Error" or a number
// of digits with at most one point; the keypad's other cells and every
// attribute stay as drawn; closing puts every cell of the screen back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "reformatter/screens/calculator_popup.h"
#include "tests/support/screen_cells.h"

namespace {

std::vector<std::uint8_t> visible_page() {
  std::vector<std::uint8_t> bytes(video::page_bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = video::memory().get(i);
  return bytes;
}

// Everything on the keypad but the three places the calculator writes.
std::vector<std::uint8_t> keypad_without_display() {
  std::vector<std::uint8_t> bytes = visible_page();
  for (int column = 9; column <= 25; ++column) bytes[video::cell_offset(0, column, 7)] = 0;
  bytes[video::cell_offset(0, 26, 6)] = 0;
  return bytes;
}

bool display_is_sound() {
  const char sign = static_cast<char>(video::char_at(9, 7));
  if ((sign != ' ' && sign != '-') || video::char_at(10, 7) != ' ') return false;
  const std::string number = test_support::cell_bytes(11, 7, 15);
  const std::size_t start = number.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const std::string_view shown = std::string_view(number).substr(start);
  if (shown == "Error") return sign == ' ';
  int points = 0;
  for (const char c : shown) {
    if (c == '.') ++points;
    else if (c < '0' || c > '9') return false;
  }
  return points <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string keys(reinterpret_cast<const char*>(data), size);
  // An extended key needs its scan code.
  while (!keys.empty() && keys.back() == 0) keys.pop_back();
  auto& machine = platform::use_headless(platform::key_script().text(keys));
  for (std::size_t i = 0; i < video::page_bytes; ++i) video::memory().put(i, static_cast<std::uint8_t>(i * 37));
  const auto before = visible_page();
  {
    reformatter::calculator_popup calculator;
    const auto drawn = keypad_without_display();
    while (machine.keys_left() > 0) {
      const char key = keyboard::read_key();
      if (key == keyboard::escape) continue;
      calculator.handle_key(key);
      fuzz::require(display_is_sound());
      fuzz::require(keypad_without_display() == drawn);
    }
  }
  fuzz::require(visible_page() == before);
  return 0;
}
