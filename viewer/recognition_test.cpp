#include "viewer/recognition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/streams.h"
#include "tests/support/scratch_directory.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// The viewer's name for each answer of the command-line guesser; a text it
// calls ASCII or binary the viewer reads in the PC's own code page.
const std::map<std::string, text_encoding> viewer_encoding_of = {
    {"utf-8", text_encoding::utf8},   {"cp866", text_encoding::cp866},         {"cp1251", text_encoding::cp1251},
    {"koi8-r", text_encoding::koi8r}, {"iso8859-5", text_encoding::iso8859_5}, {"mac", text_encoding::mac},
    {"ascii", text_encoding::cp866},  {"binary", text_encoding::cp866}};

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Both programs read the same first 64 KB with the same guess, so on the
// texts the guess is tested on they must agree file by file.
TEST(recognition, names_what_the_command_line_guesser_names) {
  const fs::path root = fs::path(__FILE__).parent_path().parent_path();
  std::vector<fs::path> texts;
  for (const fs::path& folder : {root / "encsniff" / "testdata", root / "fuzz" / "corpus"})
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) texts.push_back(entry.path());
  ASSERT_GT(texts.size(), 6u);

  const test_support::scratch_directory scratch("viewer_recognition_");
  std::string command = quoted(ENCSNIFF_PROGRAM) + " -l";
  for (const fs::path& text : texts) command += " " + quoted(text);
  command += " >" + quoted(scratch.host("listing"));
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::istringstream listing(scratch.read("listing"));
  std::size_t compared = 0;
  for (std::string line; std::getline(listing, line); ++compared) {
    const std::size_t colon = line.rfind(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    const std::string name = line.substr(0, colon), answer = line.substr(colon + 2);
    ASSERT_TRUE(viewer_encoding_of.contains(answer)) << line;
    text_rows rows;
    auto opened = platform::open_file_for_reading(name);
    ASSERT_TRUE(opened.file) << name;
    const auto size = static_cast<std::int64_t>(fs::file_size(name));
    rows.open(std::move(*opened.file), size);
    EXPECT_EQ(name_of(recognised_encoding(rows)), name_of(viewer_encoding_of.at(answer))) << name;
  }
  EXPECT_EQ(compared, texts.size());
}

}  // namespace
}  // namespace viewer
