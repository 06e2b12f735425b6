// links: reformatter_screens
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, so each input's fresh directory looks like a leak.)
// The help viewer on a help file of random bytes: it waits once after line
// 20, after every further 21 lines and once at the end, counting lines as a
// DOS text file ends them (CR, with one LF after it; Ctrl-Z ends the text),
// and when it closes every cell of the screen and the console window are as
// they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "platform/screen/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/video.h"
#include "reformatter/screens/popups.h"

namespace {

std::size_t lines_in(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::size_t lines = 0;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') continue;
    ++lines;
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    line_start = i + 1;
  }
  return lines + (line_start < bytes.size() ? 1 : 0);
}

std::vector<std::uint8_t> visible_page() {
  std::vector<std::uint8_t> bytes(video::page_bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = video::memory().get(i);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::scratch_directory dir;
  dir.write("QAX-TEXT.HLP", bytes);
  const std::string name = dos::from_host_argument(dir.host("QAX-TEXT.HLP").string());
  fuzz::require(name.size() <= 79);

  const std::size_t waits = (lines_in(bytes) + 1) / 21 + 1;
  const std::size_t keys_given = waits + 1;
  auto& machine = platform::use_headless(platform::key_script().text(std::string(keys_given, ' ')));
  for (std::size_t i = 0; i < video::page_bytes; ++i) video::memory().put(i, static_cast<std::uint8_t>(i * 37));
  console::window(1, 1, video::columns, video::rows);
  const auto before = visible_page();

  reformatter::show_help(name);

  fuzz::require(keys_given - machine.keys_left() == waits);
  fuzz::require(visible_page() == before);
  fuzz::require(console::window_left() == 1 && console::window_top() == 1 &&
                console::window_right() == video::columns && console::window_bottom() == video::rows);
  return 0;
}
