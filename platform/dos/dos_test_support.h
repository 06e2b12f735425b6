// A fresh host directory for each test, made current for the test's
// length, and helpers that set up and read back host files directly.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/names.h"
#include "tests/support/scratch_directory.h"

class dos_dir : public ::testing::Test {
 protected:
  void TearDown() override { dos::fault::clear(); }

  std::string host(const std::string& relative) const { return root_ + "/" + relative; }

  void put(const std::string& relative, const std::string& content = "", mode_t mode = 0644) const {
    scratch_.write(relative, content);
    chmod(host(relative).c_str(), mode);
  }

  std::string contents(const std::string& relative) const { return scratch_.read(relative); }

  bool exists(const std::string& relative) const { return scratch_.exists(relative); }

 public:
  // Every name a search gives, in its order.
  static std::vector<std::string> found(std::string_view mask, std::uint8_t attr_mask) {
    std::vector<std::string> names;
    dos::search_record record;
    for (int e = dos::find_first(mask, attr_mask, record); e == 0; e = dos::find_next(record))
      names.push_back(record.name);
    return names;
  }

  // The alias a host name asks for: the one it is listed under unless a
  // file of that name is there already or another name took it first.
  static std::string alias_of(std::string_view host_name) {
    return dos::names::alias(dos::names::stem_of(host_name), dos::names::alias_code(host_name));
  }

  // What a DOS program reads from a file.
  static std::string read_all(std::string_view path) {
    dos::handle h = -1;
    if (dos::open(path, dos::open_mode::read, h) != 0) return "<cannot open>";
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

 private:
  const test_support::scratch_directory scratch_{"dos_test_", test_support::scratch_directory::current::entered};

 protected:
  const std::string root_ = scratch_.path().string();
};
