// The help file as it ships, paged through by the viewer: nothing in it may
// scroll away unseen between two pauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/video.h"
#include "reformatter/screens/popups.h"
#include "tests/support/scratch_directory.h"

namespace reformatter {
namespace {

// What the viewer's window shows at every wait for a key, row by row, as
// UTF-8 without trailing blanks.
class page_reader : public platform::headless_backend {
 public:
  using headless_backend::headless_backend;
  char next_key() override {
    for (int row = 5; row <= video::rows; ++row) seen.push_back(trimmed(platform::cells_text(3, row, 77)));
    return headless_backend::next_key();
  }
  static std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::vector<std::string> seen;
};

// The file's lines as the viewer shows them: CP866 to UTF-8, the "~"
// switches taking no place.
std::vector<std::string> shown_lines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else if (bytes[i] != '~') {
      cp866::append_utf8(lines.back(), cp866::to_unicode(static_cast<std::uint8_t>(bytes[i])));
    }
  }
  for (auto& line : lines) line = page_reader::trimmed(line);
  return lines;
}

TEST(shipped_help, every_line_of_the_file_is_seen_at_some_pause) {
  const std::string bytes = test_support::read_bytes(SHIPPED_HELP);
  ASSERT_FALSE(bytes.empty()) << SHIPPED_HELP;
  const test_support::scratch_directory dir{"shipped_help_", test_support::scratch_directory::current::entered};
  dir.write("QAX-TEXT.HLP", bytes);

  platform::use_headless();
  auto reader = std::make_unique<page_reader>(platform::key_script().text(std::string(20, ' ')));
  auto& pages = *reader;
  platform::use_backend(std::move(reader));
  show_help("QAX-TEXT.HLP");

  for (const auto& line : shown_lines(bytes)) {
    if (line.empty()) continue;
    EXPECT_TRUE(std::ranges::find(pages.seen, line) != pages.seen.end()) << line;
  }
}

}  // namespace
}  // namespace reformatter
