#include "reformatter/core/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/program_exit.h"
#include "reformatter/core/jobs_test_support.h"

namespace reformatter {
namespace {

std::vector<std::string> lines_of(const scratch_directory& dir, std::string_view bytes, bool whole) {
  dir.write("IN.TXT", bytes);
  text_file file;
  file.open_read(dir.dos_name("IN.TXT"));
  std::vector<std::string> lines;
  std::string line;
  while (!file.eof()) {
    whole ? file.read_whole_line(line) : file.read_line(line);
    lines.push_back(line);
  }
  return lines;
}

TEST(TextFile, ReadsLinesByTheRunTimeConventions) {
  scratch_directory dir;
  const std::string x255(255, 'x'), x300(300, 'x');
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

TEST(TextFile, WholeLinesKeepEveryCharacter) {
  scratch_directory dir;
  const std::string unix_text = std::string(70000, 'y') + "\nz\n";
  EXPECT_EQ(lines_of(dir, unix_text + "\r\nnext", true), (std::vector<std::string>{unix_text, "next"}));
}

TEST(TextFile, CharactersComeAsTheyAreUpToCtrlZ) {
  scratch_directory dir;
  dir.write("IN.TXT", "a\r\n\x1A" "b");
  text_file file;
  file.open_read(dir.dos_name("IN.TXT"));
  std::string got;
  while (!file.eof()) got += file.read_char();
  EXPECT_EQ(got, "a\r\n");
}

TEST(TextFile, WritesBytesUnchangedAndLinesWithCrLf) {
  scratch_directory dir;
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

TEST(TextFile, FailuresAreRuntimeErrors) {
  scratch_directory dir;
  text_file file;
  try {
    file.open_read(dir.dos_name("MISSING.TXT"));
    FAIL() << "opened a missing file";
  } catch (const platform::runtime_error_exit& stop) {
    EXPECT_EQ(stop.code, 2);
  }
}

}  // namespace
}  // namespace reformatter
