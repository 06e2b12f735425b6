// Test support for the jobs: a fresh host directory per test, and the
// program's file name pointed at one of its files, as the menu would have
// left it; and a display that keeps what the jobs showed.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/job_display.h"
#include "reformatter/core/program_state.h"
#include "tests/support/dos_name.h"
#include "tests/support/scratch_directory.h"

namespace reformatter {

class scratch_directory : public test_support::scratch_directory {
 public:
  scratch_directory() : test_support::scratch_directory("job") {}

  std::string dos_name(std::string_view name) const { return test_support::dos_name(*this, name); }

  // Writes the file and makes it the one the next job works on.
  void work_on(std::string_view name, std::string_view bytes) const {
    write(name, bytes);
    state().file_name = dos_name(name);
  }
};

// The run-time error `job` stopped with, or 0 when it ran to its end.
inline int runtime_error_of(const std::function<void()>& job) {
  try {
    job();
  } catch (const platform::runtime_error_exit& stop) {
    return stop.code;
  }
  return 0;
}

// What the jobs showed while it lived: the last box, the keys waited for,
// and the progress bar as 80 columns, '#' where a square was shown and '!'
// where one was shown twice.
class recorded_display : public job_display {
 public:
  recorded_display() { show_jobs_on(this); }
  ~recorded_display() override { show_jobs_on(nullptr); }
  recorded_display(const recorded_display&) = delete;
  recorded_display& operator=(const recorded_display&) = delete;

  void show_box(std::span<const std::string_view> lines) override { box.assign(lines.begin(), lines.end()); }
  void wait_for_key() override { ++keys_waited; }
  void show_progress(int first, int last) override {
    for (int column = first; column <= last; ++column) bar[column - 1] = bar[column - 1] == '.' ? '#' : '!';
  }
  void job_ended() override {}

  std::vector<std::string> box;
  int keys_waited = 0;
  std::string bar = std::string(80, '.');
};

}  // namespace reformatter
