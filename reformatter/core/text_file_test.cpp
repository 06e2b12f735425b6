/*
 * Checks text_file against real files: bytes are written to a scratch directory and read back
 * through it, or written through it and compared raw. The helpers lines_of and kind_of open a
 * fresh text_file for each case, since the first block read fixes the kind of the text. Many cases
 * put a line end or a Ctrl-Z right where a limit falls, at 255 characters or at 64 KB.
 */
#include "reformatter/core/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/jobs_test_support.h"

namespace reformatter {
namespace {

std::vector<std::string> lines_of(const scratch_directory& dir, std::string_view bytes, bool whole) {
  dir.write("IN.TXT", bytes);
  text_file file;
  file.open_read(dir.dos_name("IN.TXT"));
  std::vector<std::string> lines;
  std::string line;
  // Asking before each read means that a line end at the very end of the text adds no empty line:
  // "a\r\n" gives just "a".
  while (!file.eof()) {
    whole ? file.read_whole_line(line) : file.read_line(line);
    lines.push_back(line);
  }
  return lines;
}

TEST(text_file, reads_lines_by_the_run_time_conventions) {
  scratch_directory dir;
  // One line exactly at max_line_length and one 45 characters over it. The end of the first must
  // be consumed with it, or an empty line would follow.
  const std::string x255(255, 'x'), x300(300, 'x');
  // The Ctrl-Z stands in a literal of its own because a hex escape takes in every hex digit after
  // it, and the f would become part of the number.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"last line without an end", "a\r\nb", {"a", "b"}},
      {"empty lines", "a\r\n\r\n", {"a", ""}},
      {"a lone LF is a character", "a\nb\r\n", {"a\nb"}},
      {"only one LF after a CR", "a\r\n\nb", {"a", "\nb"}},
      {"CR without LF", "a\r\r\nb", {"a", "", "b"}},
      {"Ctrl-Z ends the text", "abc\r\nde\x1A" "f\r\n", {"abc", "de"}},
      {"255 characters are one line", x255 + "\r\nb", {x255, "b"}},
      {"the rest of a longer line follows", x300 + "\r\n", {x255, std::string(45, 'x')}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(dir, c.bytes, false), c.lines) << c.what;
}

TEST(text_file, whole_lines_keep_every_character) {
  scratch_directory dir;
  // No LF in the first 64 KB: a DOS text, whose LFs are characters.
  const std::string lf_late = std::string(70000, 'y') + "\nz\n";
  EXPECT_EQ(lines_of(dir, lf_late + "\r\nnext", true), (std::vector<std::string>{lf_late, "next"}));
}

line_ends kind_of(const scratch_directory& dir, std::string_view bytes) {
  dir.write("IN.TXT", bytes);
  text_file file;
  file.open_read(dir.dos_name("IN.TXT"));
  return file.kind();
}

TEST(text_file, a_text_with_lf_and_no_cr_in_its_first64_kb_is_a_unix_text) {
  scratch_directory dir;
  // Must equal buffer_size in text_file.cpp: a full block of LFs then puts the CR at the first
  // byte that does not count towards the kind.
  const std::size_t block = 1 << 16;
  const struct {
    const char* what;
    std::string bytes;
    line_ends kind;
  } cases[] = {
      {"LF line ends", "a\nb\n", line_ends::lf},
      {"CR LF line ends", "a\r\nb\r\n", line_ends::cr},
      {"one CR among LFs", "a\nb\rc\n", line_ends::cr},
      {"no line end at all", "abc", line_ends::cr},
      {"empty", "", line_ends::cr},
      {"a CR only after 64 KB", std::string(block, '\n') + "\r\n", line_ends::lf},
      {"the first LF only after 64 KB", std::string(block, 'x') + "\n", line_ends::cr},
      {"a CR after a Ctrl-Z", "a\n\x1A\r\n", line_ends::lf},
  };
  for (const auto& c : cases) EXPECT_EQ(kind_of(dir, c.bytes), c.kind) << c.what;
}

TEST(text_file, in_a_unix_text_lf_ends_a_line_and_cr_is_a_character) {
  scratch_directory dir;
  const std::string x255(255, 'x'), x300(300, 'x');
  // The two lists differ only for the 300 characters, which read_line cuts into 255 and 45 and
  // read_whole_line does not.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> pieces, lines;
  } cases[] = {
      {"last line without an end", "a\nb", {"a", "b"}, {"a", "b"}},
      {"empty lines", "a\n\n\nb\n", {"a", "", "", "b"}, {"a", "", "", "b"}},
      {"255 characters are one line", x255 + "\nb\n", {x255, "b"}, {x255, "b"}},
      {"the rest of a longer line follows", x300 + "\n", {x255, std::string(45, 'x')}, {x300}},
      {"Ctrl-Z ends the text", "ab\ncd\x1A" "e\n", {"ab", "cd"}, {"ab", "cd"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lines_of(dir, c.bytes, false), c.pieces) << c.what;
    EXPECT_EQ(lines_of(dir, c.bytes, true), c.lines) << c.what;
  }
  // Each of the 65536 LFs ends an empty line and together they fill the first block. The kind is
  // settled there, so the CR that follows stays a character.
  std::vector<std::string> late_cr(1 << 16, "");
  late_cr.insert(late_cr.end(), {"c\r", "d"});
  EXPECT_EQ(lines_of(dir, std::string(1 << 16, '\n') + "c\r\nd", true), late_cr);
}

// A line end at the last byte of a block: the LF after a CR is still
// consumed from the next block. A line longer than a block comes whole.
TEST(text_file, line_ends_at_the_last_byte_of_a_block) {
  scratch_directory dir;
  const std::size_t block = 1 << 16;
  // With a one short of a block, the CR after it is the block's last byte and its LF the first of
  // the next. The long line runs into a third block; the short line "v" before it puts a line end
  // into the first block, without which the UNIX case would be taken for a DOS text.
  const std::string a(block - 1, 'a'), long_line(2 * block + 3, 'w');
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF across the boundary", a + "\r\nb\r\n", {a, "b"}},
      {"CR at the end of a block, no LF after", a + "\rb\r\n", {a, "b"}},
      {"LF at the end of a block", "\n" + a.substr(1) + "\nb\n", {"", a.substr(1), "b"}},
      {"a DOS line longer than a block", "v\r\n" + long_line + "\r\nz", {"v", long_line, "z"}},
      {"a UNIX line longer than a block", "v\n" + long_line + "\nz", {"v", long_line, "z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(dir, c.bytes, true), c.lines) << c.what;
}

TEST(text_file, characters_come_as_they_are_up_to_ctrl_z) {
  scratch_directory dir;
  dir.write("IN.TXT", "a\r\n\x1A" "b");
  text_file file;
  file.open_read(dir.dos_name("IN.TXT"));
  std::string got;
  while (!file.eof()) got += file.read_char();
  EXPECT_EQ(got, "a\r\n");
}

TEST(text_file, writes_lines_with_the_line_end_it_is_told) {
  scratch_directory dir;
  text_file file;
  file.create(dir.dos_name("OUT.TXT"));
  file.write_line("dos");
  file.end_lines_as(line_ends::lf);
  // The CR belongs to the text and only the LF is added, so the bytes look like a DOS line end; a
  // CR LF added here would show as two CRs.
  file.write_line("unix\r");
  file.close();
  EXPECT_EQ(dir.read("OUT.TXT"), "dos\r\nunix\r\n");
}

TEST(text_file, writes_bytes_unchanged_and_lines_with_cr_lf) {
  scratch_directory dir;
  // Larger than the buffer, so write sends it straight to the file. The characters still waiting
  // must be flushed first or they would land after it.
  const std::string big(200000, '\xE0');
  {
    text_file file;
    file.create(dir.dos_name("OUT.TXT"));
    file.write_line("one\n");
    // An empty line, as a job writes it, is a view without storage.
    file.write(std::string_view{});
    file.write_char('\x1A');
    file.write(big);
    file.close();
  }
  EXPECT_EQ(dir.read("OUT.TXT"), "one\n\r\n\x1A" + big);
}

TEST(text_file, failures_are_runtime_errors) {
  scratch_directory dir;
  text_file file;
  try {
    file.open_read(dir.dos_name("MISSING.TXT"));
    FAIL() << "opened a missing file";
  } catch (const platform::runtime_error_exit& stop) {
    // DOS error 2, file not found, arrives unchanged as the code of the stop.
    EXPECT_EQ(stop.code, 2);
  }
}

}  // namespace
}  // namespace reformatter
