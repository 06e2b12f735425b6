// Whatever someone left at the backup's or an echo part's name (a link to
// a file elsewhere, a link to nowhere, a directory, a FIFO) stops the job
// with run-time error 5 before anything is written: nothing goes through
// it, the linked file and the text stay as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/dos/dos.h"
#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/operations_test_support.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;

const std::string text = "first line\r\nsecond line\r\n";

class planted_outputs_test : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir.host("elsewhere"));
    dir.write("elsewhere/OTHER.DOC", "theirs");
    fs::permissions(dir.host("elsewhere/OTHER.DOC"), fs::perms::owner_read);
  }
  void TearDown() override { fs::permissions(dir.host("elsewhere/OTHER.DOC"), fs::perms::owner_all); }

  scratch_directory dir;
};

TEST_F(planted_outputs_test, the_backup_and_the_echo_parts_refuse_what_is_no_plain_file) {
  struct planted {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& elsewhere)> plant;
  };
  const planted entries[] = {
      {"link to a file elsewhere", [](const fs::path& at, const fs::path& far) { fs::create_symlink(far, at); }},
      {"link to nowhere", [](const fs::path& at, const fs::path&) { fs::create_symlink("missing", at); }},
      {"directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
      {"FIFO", [](const fs::path& at, const fs::path&) { mkfifo(at.c_str(), 0644); }},
  };
  struct output {
    const char* name;
    void (*job)();
  };
  const output outputs[] = {
      {"TEXT.BAK", rewrite_directly<koi_converter, &koi_converter::convert_file>},
      {"TEXT.000", slice_directly},
  };
  for (const auto& out : outputs) {
    for (const auto& entry : entries) {
      const std::string label = std::string(out.name) + ": " + entry.what;
      entry.plant(dir.host(out.name), dir.host("elsewhere/OTHER.DOC"));
      dir.work_on("TEXT.TXT", text);
      EXPECT_EQ(runtime_error_of(out.job), dos::error::access_denied) << label;
      EXPECT_EQ(dir.read("TEXT.TXT"), text) << label;
      EXPECT_TRUE(fs::is_symlink(dir.host(out.name)) || fs::exists(dir.host(out.name))) << label;
      EXPECT_EQ(dir.read("elsewhere/OTHER.DOC"), "theirs") << label;
      EXPECT_EQ(fs::status(dir.host("elsewhere/OTHER.DOC")).permissions(), fs::perms::owner_read) << label;
      // Only the text, the planted entry and the folder elsewhere are there.
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.host("")), fs::directory_iterator{}), 3) << label;
      fs::remove_all(dir.host(out.name));
    }
  }
}

}  // namespace
}  // namespace reformatter
