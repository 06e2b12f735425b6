#include "reformatter/screens/internal/help_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "reformatter/core/jobs_test_support.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;

// A copy of the help file: in which directory ("work" is the current one,
// "bin" the program's, "share" the data directory), under which host name,
// with which permission bits; its contents are its directory's name.
struct copy {
  const char* dir;
  const char* name = "QAX-TEXT.HLP";
  fs::perms perms = fs::perms::owner_read | fs::perms::owner_write;
};

struct search_case {
  const char* what;
  std::vector<copy> copies;
  const char* found;  // the directory of the copy found, or "" for none
};

// The directory whose copy find_help_file picks, or "" when it finds none.
std::string found_copy(const std::vector<copy>& copies) {
  scratch_directory root;
  for (const char* dir : {"work", "bin", "share"}) fs::create_directories(root.host(dir));
  for (const auto& c : copies) {
    const fs::path host = root.host(std::string(c.dir) + "/" + c.name);
    std::ofstream(host, std::ios::binary) << c.dir;
    fs::permissions(host, c.perms);
  }
  const fs::path saved = fs::current_path();
  fs::current_path(root.host("work"));
  const std::array<std::string, 2> host_dirs = {root.host("bin").string(), root.host("share").string()};
  const std::string path = find_help_file("QAX-TEXT.HLP", host_dirs);
  std::string host;
  std::string contents = path.empty() ? "" : "(unreadable)";
  if (!path.empty() && dos::to_host_path(path, host) == dos::error::none) {
    std::ifstream in(host, std::ios::binary);
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::current_path(saved);
  return contents;
}

TEST(help_file, is_looked_for_here_then_beside_the_program_then_in_the_data_directory) {
  const std::vector<search_case> cases = {
      {"in all three", {{"work"}, {"bin"}, {"share"}}, "work"},
      {"beside the program and installed", {{"bin"}, {"share"}}, "bin"},
      {"installed only", {{"share"}}, "share"},
      {"here and installed", {{"work"}, {"share"}}, "work"},
      {"nowhere", {}, ""},
      {"read-only here", {{"work", "QAX-TEXT.HLP", fs::perms::owner_read}, {"share"}}, "work"},
      {"read-only and installed", {{"share", "QAX-TEXT.HLP", fs::perms::owner_read | fs::perms::group_read}},
       "share"},
      {"named in lower case", {{"bin", "qax-text.hlp"}}, "bin"},
  };
  for (const auto& c : cases) EXPECT_EQ(found_copy(c.copies), c.found) << c.what;
}

TEST(help_file, a_directory_of_that_name_is_passed_over) {
  scratch_directory root;
  fs::create_directories(root.host("QAX-TEXT.HLP"));
  const fs::path saved = fs::current_path();
  fs::current_path(root.host(""));
  const std::array<std::string, 1> nowhere = {root.host("missing").string()};
  EXPECT_EQ(find_help_file("QAX-TEXT.HLP", nowhere), "");
  fs::current_path(saved);
}

}  // namespace
}  // namespace reformatter
