// The open-file dialog over a folder of long names that share their first
// letters, timed from the dialog's start to its first page drawn, at 1,000,
// 10,000 and 100,000 entries; then the heap the program still holds for the
// largest folder once it has walked on through a few other folders.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/colliding_names_folder.h"
#include "platform/screen/headless.h"
#include "platform/screen/program_exit.h"
#include "reformatter/screens/file_dialog.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr int sizes[] = {1'000, 10'000, 100'000};
// More than the program keeps whole besides the one it is in.
constexpr int folders_walked_after = 12;

// Opens the dialog with no keys to press: it lists, draws its first page
// and stops at its first wait for a key.
double seconds_to_first_page() {
  platform::use_headless();
  reformatter::picked_file_record picked;
  const auto start = std::chrono::steady_clock::now();
  try {
    reformatter::choose_file(picked);
  } catch (const platform::script_exhausted&) {
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t heap_in_use() { return mallinfo2().uordblks; }

}  // namespace

int main() {
  const auto saved = std::filesystem::current_path();
  const int largest = sizes[std::size(sizes) - 1];
  std::printf("open-file dialog, long names sharing their first letters\n");
  std::printf("  entries   seconds to the first page\n");
  double first = 0, last = 0;
  std::size_t heap_before_largest = 0;
  std::unique_ptr<test_support::scratch_directory> largest_folder;  // kept while others are walked
  for (const int entries : sizes) {
    auto folder = std::make_unique<test_support::scratch_directory>("dos_dialog_bench");
    const std::string dir = folder->path().string();
    bench::fill_with_colliding_names(dir, entries);
    if (entries == largest) heap_before_largest = heap_in_use();
    std::filesystem::current_path(dir);
    const double seconds = seconds_to_first_page();
    std::printf("  %7d   %25.3f\n", entries, seconds);
    std::fflush(stdout);
    if (entries == sizes[0]) first = seconds;
    last = seconds;
    std::filesystem::current_path(saved);
    if (entries == largest) largest_folder = std::move(folder);
  }
  std::printf("  growth of the time per entry from 1,000 to 100,000 entries: %.2f (goal <= 1.5; 100,000 within 1 s)\n",
              last / first * sizes[0] / largest);

  for (int i = 0; i < folders_walked_after; ++i) {
    const test_support::scratch_directory folder{"dos_dialog_bench"};
    bench::fill_with_colliding_names(folder.path().string(), 10);
    std::filesystem::current_path(folder.path());
    seconds_to_first_page();
    std::filesystem::current_path(saved);
  }
  const double held = static_cast<double>(heap_in_use()) - static_cast<double>(heap_before_largest);
  std::printf("heap still held for the folder of %d entries after walking on through %d others: %.1f MB (%.0f bytes per entry)\n",
              largest, folders_walked_after, held / 1e6, held / largest);
  return 0;
}
