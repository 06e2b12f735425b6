/*
 * Builds the text shown when the terminal is too small for the screen, wrapping each sentence
 * separately so that none shares a line with the next.
 */
#include "platform/screen/internal/size_message.h"

#include <algorithm>
#include <sstream>

#include "platform/screen/video.h"

namespace platform {
namespace {

void wrap_into(std::vector<std::string>& lines, const std::string& text, std::size_t width) {
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    // The 1 is the joining space: at width 30, "This program needs a terminal" (29) and "of" would
    // make 32, so the line ends.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // An overlong word loses its tail.
    line += word.substr(0, width);
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> size_message(int columns, int rows) {
  const std::string sentences[] = {
      "This program needs a terminal of at least " + std::to_string(video::columns) + " columns and " +
          std::to_string(video::rows) + " rows;",
      "this one has " + std::to_string(columns) + " columns and " + std::to_string(rows) + " rows.",
      "Please enlarge the window, or press Esc to quit."};
  std::vector<std::string> lines;
  // Keeps a negative count from becoming a huge unsigned width.
  const auto width = static_cast<std::size_t>(std::max(columns, 1));
  for (const auto& sentence : sentences) wrap_into(lines, sentence, width);
  return lines;
}

}  // namespace platform
