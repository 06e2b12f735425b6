/*
 * Compares read_raw_line with a plain model that applies the same rules one character at a time.
 * Both sides yield each line's text and its count of characters, and must agree on hand-made texts
 * around block boundaries and on random ones. Each text is tried with a large and a small room, so
 * that lines cut for lack of room are covered too.
 */
#include "reformatter/core/internal/raw_line.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "reformatter/core/jobs_test_support.h"

namespace reformatter {
namespace {

constexpr std::size_t block = 1 << 16;

struct read_line {
  std::string text;
  // Line ends count as well, but of a stretch dropped after "[" only the bracket does.
  std::uint32_t counted;
  bool operator==(const read_line&) const = default;
};

// The raw lines read a character at a time, as the rules say them.
std::vector<read_line> model_lines(std::string_view bytes, std::size_t room) {
  // Without a Ctrl-Z, find gives npos and substr keeps the whole text.
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<read_line> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    read_line line{{}, 0};
    char last = 0;
    // Room is tested before the next character is taken. With room 7, seven letters fill the line
    // and stop it before its CR LF, which then makes an empty line of its own with a count of 2.
    while (at < bytes.size() && last != '\n' && line.text.size() < room) {
      last = bytes[at++];
      ++line.counted;
      if (last == '[') {
        while (at < bytes.size() && bytes[at++] != '\n') {
        }
        // The text ended inside the dropped stretch or right at its LF: "a[b\n" gives the line "a"
        // with a count of 2.
        if (at == bytes.size()) break;
        // The character after the LF joins the line uncounted and is not tested for "[" again. So
        // "a[b\n[c\nd\n" gives "a[c" with a count of 4, then "d" with 2.
        last = bytes[at++];
      }
      last = last == '\t' ? ' ' : last == '<' || last == '>' ? '"' : last;
      if (last != '\r' && last != '\n') line.text += last;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<read_line> fast_lines(const scratch_directory& dir, std::string_view bytes, std::size_t room) {
  dir.write("IN.TXT", bytes);
  text_file source;
  source.open_read(dir.dos_name("IN.TXT"));
  std::vector<char> buffer(room);
  std::vector<read_line> lines;
  while (!source.eof()) {
    const auto raw = read_raw_line(source, std::span<char>(buffer));
    // Only the first raw.length characters belong to this line; they are copied because the next
    // read reuses the buffer.
    lines.push_back({std::string(buffer.data(), raw.length), raw.counted});
  }
  return lines;
}

// A byte at `at` with filler before it: the bytes a rule looks at, placed
// at the last position of a block and the first of the next.
std::string with_bytes_at(std::size_t at, std::string_view bytes) {
  std::string text(at, 'x');
  for (std::size_t i = 0; i < at; i += 60) text[i] = ' ';
  return text + std::string(bytes) + "tail\r\n";
}

TEST(raw_line, agrees_with_the_character_at_a_time_rules_at_block_boundaries) {
  scratch_directory dir;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"CR as the last byte of a block", with_bytes_at(block - 1, "\r\nnext")},
      {"LF as the last byte of a block", with_bytes_at(block - 1, "\nnext")},
      {"\"[\" as the last byte of a block", with_bytes_at(block - 1, "[dropped\r\njoined")},
      {"\"[\" whose LF is the last byte", with_bytes_at(block - 8, "[dropp\nafter")},
      {"\"[\" whose LF is the last byte of the text", "a[b\n"},
      {"\"[\" right after a dropped stretch", "a[b\n[c\nd\n"},
      {"a tab and a quote across the boundary", with_bytes_at(block - 1, "\t<>")},
      {"a line longer than a block", std::string(3 * block + 5, 'y') + "\r\nz"},
      {"a Ctrl-Z in the second block", with_bytes_at(block + 3, "\x1A" "after")},
  };
  // The larger room is half a block, so the line of 3 * 65536 + 5 characters comes out as six full
  // pieces and one of 5.
  for (const auto& c : cases)
    for (const std::size_t room : {std::size_t{32768}, std::size_t{7}})
      EXPECT_EQ(fast_lines(dir, c.bytes, room), model_lines(c.bytes, room)) << c.what << ", room " << room;
}

TEST(raw_line, agrees_with_the_character_at_a_time_rules_on_random_text) {
  scratch_directory dir;
  // The fixed seed gives the same texts in each run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 random(27);
  const std::string_view alphabet = "ab  \r\n\n[\t<>-.";
  for (int round = 0; round < 20; ++round) {
    std::string bytes(random() % (3 * block), ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    if (round % 4 == 0) bytes[random() % bytes.size()] = '\x1A';
    // The random room is 1 to 100. It must not be 0, because the model would then take no
    // character and loop for ever.
    for (const std::size_t room : {std::size_t{32768}, std::size_t{1 + random() % 100}})
      ASSERT_EQ(fast_lines(dir, bytes, room), model_lines(bytes, room)) << "round " << round << ", room " << room;
  }
}

}  // namespace
}  // namespace reformatter
