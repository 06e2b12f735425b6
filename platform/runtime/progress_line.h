// How far the work on a long file has come, for a user watching a terminal:
// one line on the error stream, rewritten in place. Nothing is written when
// the error stream is a file or a pipe, so that logs hold only the reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class progress_line {
 public:
  // Files shorter than this are done before a line would be worth reading.
  static constexpr std::uint64_t long_file = 1 << 20;

  progress_line();
  ~progress_line() { clear(); }
  progress_line(const progress_line&) = delete;
  progress_line& operator=(const progress_line&) = delete;

  // `label` is written as it is (a host path). The line changes only when
  // the percentage does, so calling this per block costs nothing.
  void show(std::string_view label, std::uint64_t done, std::uint64_t total);
  // Wipes the line, so that the next report starts on a clean one.
  void clear();

 private:
  bool on_terminal_;
  bool shown_ = false;
  int percent_ = -1;
};

}  // namespace platform
