#include "viewer/recognition.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/runtime/text_guess.h"

namespace viewer {

namespace {

// The guess's code pages in its order of them.
constexpr std::array<text_encoding, text_guess::guess_candidate_count> guessed_code_pages = {
    text_encoding::cp866, text_encoding::cp1251, text_encoding::koi8r, text_encoding::iso8859_5, text_encoding::mac};

}  // namespace

// A text of ASCII alone, or with a NUL byte, gives the guess nothing to
// weigh and is read in the PC's own code page.
text_encoding recognised_encoding(text_rows& rows) {
  std::vector<std::uint8_t> start(recognition_bytes);
  const std::size_t got = rows.read(0, start.data(), start.size());
  const bool whole = static_cast<std::int64_t>(got) >= rows.size();
  start.resize(got);
  if (std::memchr(start.data(), 0, got) ||
      std::none_of(start.begin(), start.end(), [](std::uint8_t byte) { return byte >= 0x80; }))
    return text_encoding::cp866;
  text_guess::guesser guess;
  guess.score_block(start.data(), got);
  const int guessed = guess.guessed_encoding(false, whole);
  return guessed == text_guess::utf8_guess ? text_encoding::utf8 : guessed_code_pages[guessed];
}

}  // namespace viewer
