// The listing of encodings: how a text is named, and the built program over
// a folder of many files of every kind.
#include "encsniff/internal/listing.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "encsniff/encsniff_test_support.h"
#include "encsniff/registry.h"
#include "encsniff/utf8_codec.h"

namespace encsniff {
namespace {

namespace fs = std::filesystem;

const fs::path prose_dir = fs::path(__FILE__).parent_path() / "testdata";
std::string prose(std::string_view encoding) { return read_bytes(prose_dir / ("prose." + std::string(encoding) + ".txt")); }

std::string_view named(std::string_view text) {
  return encoding_name_of_text({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(listing, how_a_text_is_named) {
  const std::string utf8 = prose("utf-8");
  // Cut inside its last letter.
  const std::string cut = utf8.substr(0, utf8.find_last_of("\xD0\xD1") + 1);
  struct example {
    const char* what;
    std::string text;
    std::string_view name;
  };
  const example examples[] = {
      {"empty", "", "ascii"},
      {"English", "Dear John,\r\nsee you.\r\n", "ascii"},
      {"a NUL among ASCII", std::string("PK\3\4\0\0", 6), "binary"},
      {"a NUL among Russian letters", prose("koi8-r") + '\0', "binary"},
      {"Russian UTF-8", utf8, "utf-8"},
      {"Russian UTF-8 cut inside a letter", cut, "utf-8"},
      {"one bad byte in a long text", "\xD0" + utf8, "utf-8"},
      {"a last byte that starts a letter and nothing else", "aptitude \xD1", "cp1251"},
      {"koi8-r", prose("koi8-r"), "koi8-r"},
      // Its bad bytes as UTF-8 all come first; the many bytes after them
      // do not make them few.
      {"a long text in koi8-r",
       [] {
         std::string text;
         for (int i = 0; i < 20; ++i) text += prose("koi8-r");
         return text;
       }(),
       "koi8-r"},
      {"mac", prose("mac"), "mac"},
  };
  for (const example& e : examples) EXPECT_EQ(named(e.text), e.name) << e.what;
}

// The built program over 1,000 files of the five encodings, UTF-8, ASCII
// and binary data, some past the prefix the listing reads, and entries that
// cannot be read.
class listing_run : public fresh_directory {};

TEST_F(listing_run, a_thousand_mixed_files_in_one_run) {
  const std::string cp866 = prose("cp866"), utf8 = prose("utf-8");
  std::vector<std::string> expected;
  for (int i = 0; i < 996; ++i) {
    char name[32];
    std::string text, kind;
    const int sort = i % 8;
    // Slices of the prose long enough to hold capitals, which tell mac from
    // cp1251, at many starting points.
    const std::string slice = cp866.substr(static_cast<std::size_t>(i * 7) % 200, 260);
    if (sort < guess_candidate_count) {
      kind = encoding_name(sort);
      const recode_table table = make_table(cp866_index, sort);
      for (const char byte : slice) text += static_cast<char>(table[static_cast<std::uint8_t>(byte)]);
    } else if (sort == 5) {
      kind = "utf-8";
      std::vector<std::uint8_t> converted;
      utf8_encoder(cp866_index).encode(reinterpret_cast<const std::uint8_t*>(slice.data()), slice.size(), converted);
      text.assign(converted.begin(), converted.end());
    } else if (sort == 6) {
      kind = "ascii";
      text = "Dear John,\nthe invoice number " + std::to_string(i) + " is attached.\n";
    } else {
      kind = "binary";
      for (int k = 0; k < 300; ++k) text += static_cast<char>((k * 131 + i) % 256);
    }
    std::snprintf(name, sizeof name, "f%04d.%s", i, kind.c_str());
    write(name, text);
    expected.push_back(std::string(name) + ": " + kind);
  }
  // Past the prefix: the prefix ends inside a UTF-8 letter.
  std::string long_utf8(listing_prefix - 1, 'x');
  while (long_utf8.size() < 2 * listing_prefix) long_utf8 += utf8;
  write("f0996.long-utf-8", long_utf8);
  expected.push_back("f0996.long-utf-8: utf-8");
  std::string long_koi8;
  while (long_koi8.size() < 3 * listing_prefix) long_koi8 += prose("koi8-r");
  write("f0997.long-koi8-r", long_koi8);
  expected.push_back("f0997.long-koi8-r: koi8-r");
  fs::create_directory(dir_ / "f0998.folder");
  expected.push_back("f0998.folder: error: Is a directory");
  fs::create_symlink("nowhere", dir_ / "f0999.dangling");
  expected.push_back("f0999.dangling: error: No such file or directory");

  const std::string command = "cd '" + dir_.string() + "' && LC_ALL=C '" ENCSNIFF_PROGRAM
                              "' -l f* >listing.out 2>listing.err";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(read("listing.err"), "");
  std::string wanted;
  for (const std::string& line : expected) wanted += line + "\n";
  EXPECT_EQ(read("listing.out"), wanted);
}

}  // namespace
}  // namespace encsniff
