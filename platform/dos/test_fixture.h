// A fresh host directory for each test, made current for the test's
// length, and helpers that set up and read back host files directly.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

class dos_dir : public ::testing::Test {
 protected:
  // The old current directory is saved before anything changes, because TearDown goes back to it.
  // The current directory belongs to the whole process, so tests using this fixture cannot run in
  // parallel threads.
  void SetUp() override {
    saved_cwd_ = std::filesystem::current_path();
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/dos_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::current_path(root_);
  }

  // Faults are cleared so that none reaches the next test, and the directory is left before it is
  // removed. The owner's rights come back first, since a test may have taken them from the root.
  void TearDown() override {
    dos::fault::clear();
    std::filesystem::current_path(saved_cwd_);
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(root_);
  }

  std::string host(const std::string& relative) const { return root_ + "/" + relative; }

  // The stream is a temporary that closes at the end of its statement, so the content is on the
  // file before chmod can make it read-only. chmod also sets the mode exactly, whatever the umask.
  void put(const std::string& relative, const std::string& content = "", mode_t mode = 0644) const {
    std::ofstream(host(relative), std::ios::binary) << content;
    chmod(host(relative).c_str(), mode);
  }

  // A missing file reads as an empty string; exists() tells the two apart.
  std::string contents(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }

 public:
  // Every name a search gives, in its order.
  static std::vector<std::string> found(std::string_view mask, std::uint8_t attr_mask) {
    std::vector<std::string> names;
    dos::search_record record;
    // Any error ends the loop, so a failed search and one without matches both give an empty list.
    for (int e = dos::find_first(mask, attr_mask, record); e == 0; e = dos::find_next(record))
      names.push_back(record.name);
    return names;
  }

  // What a DOS program reads from a file.
  static std::string read_all(std::string_view path) {
    dos::handle h = -1;
    if (dos::open(path, dos::open_mode::read, h) != 0) return "<cannot open>";
    // One read of at most 4096 bytes; a longer file comes back cut to that length.
    std::string text(4096, '\0');
    std::size_t got = 0;
    dos::read(h, text.data(), text.size(), got);
    dos::close(h);
    text.resize(got);
    return text;
  }

  static int write_file(std::string_view path, const std::string& content) {
    dos::handle h = -1;
    if (const int e = dos::create(path, h); e != 0) return e;
    const int e = dos::write(h, content.data(), content.size());
    dos::close(h);
    return e;
  }

 protected:
  std::string root_;

 private:
  std::filesystem::path saved_cwd_;
};
