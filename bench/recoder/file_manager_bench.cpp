// The file manager over a folder of long names that share their first
// letters, at 1,000, 10,000 and 100,000 entries: seconds from the call to
// the panel's first wait for a key, and with End pressed first, to the
// last page; `ls -l` over the same folder (which also reads every entry's
// attributes) for comparison.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/colliding_names_folder.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "recoder/file_manager/file_manager.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr int sizes[] = {1'000, 10'000, 100'000};

template <typename F>
double seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh program start in the folder; the panel runs until the script's
// keys are used up, at its next wait for a key.
double run_panel(platform::key_script keys) {
  platform::use_headless(std::move(keys));
  file_manager::reset_file_manager();
  return seconds([] {
    std::string picked;
    try {
      file_manager::run_file_manager(picked);
    } catch (const platform::script_exhausted&) {
    }
  });
}

}  // namespace

int main() {
  const auto saved = std::filesystem::current_path();
  std::printf("file manager, long names sharing their first letters\n");
  std::printf("  entries   first panel s   last page s    ls -l s   first panel / ls\n");
  for (const int entries : sizes) {
    const test_support::scratch_directory folder{"file_manager_bench"};
    bench::fill_with_colliding_names(folder.path().string(), entries);
    std::filesystem::current_path(folder.path());
    const double first = run_panel({});
    const double last = run_panel(platform::key_script().extended(keyboard::scan::end));
    const double ls = seconds([] { std::system("ls -l > /dev/null"); });
    std::printf("  %7d   %13.3f   %11.3f   %8.3f   %16.2f\n", entries, first, last, ls, first / ls);
    std::fflush(stdout);
    std::filesystem::current_path(saved);
  }
}
