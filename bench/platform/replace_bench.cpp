// Replacing files three ways: written in place (truncated and rewritten,
// as the programs did), through the temporary-and-rename replacement with
// no sync (SUITE_NO_FSYNC), and through it with the file and its folder
// synced. Medians of five runs, the three ways taking turns, on one large
// file and on many small ones.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/file_replacement.h"
#include "tests/support/scratch_directory.h"

namespace {

// Times the same bytes being put over existing files in each of three ways. main builds the path
// lists, measure fills the files and collects the timings, seconds_for times one sweep over a
// list, and replace handles one file. A way's numeric value also indexes way_names and the times
// array in measure, so their order must match.
enum class way { in_place, replaced, replaced_synced };
constexpr const char* way_names[] = {"in place", "replaced, no sync", "replaced, synced"};

bool write_all(int descriptor, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    // Zero counts as failure too; otherwise a write that makes no progress would loop forever.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool replace(const std::string& path, const std::string& bytes, way how) {
  if (how == way::in_place) {
    // There is no O_CREAT, so the file must already exist; measure writes every path first.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool written = descriptor >= 0 && write_all(descriptor, bytes);
    // After a failed open the descriptor is -1, close fails on it, and the result is false.
    return ::close(descriptor) == 0 && written;
  }
  if (how == way::replaced)
    ::setenv("SUITE_NO_FSYNC", "1", 1);
  else
    ::unsetenv("SUITE_NO_FSYNC");
  const int model = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  platform::file_replacement replacement;
  // The chain stops at the first failure, so place is reached only once all bytes are written and
  // finish has returned 0.
  const bool written = replacement.begin(path, model) == 0 && write_all(replacement.descriptor(), bytes) &&
                       replacement.finish() == 0 && replacement.place(false) == 0;
  ::close(model);
  return written;
}

double seconds_for(const std::vector<std::string>& paths, const std::string& bytes, way how) {
  const auto start = std::chrono::steady_clock::now();
  // A failed file is reported but its time still counts, so a run with messages on stderr gives no
  // usable figure.
  for (const auto& path : paths)
    if (!replace(path, bytes, how)) std::fprintf(stderr, "failed: %s\n", path.c_str());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measure(const char* what, const std::vector<std::string>& paths, const std::string& bytes) {
  for (const auto& path : paths) test_support::write_bytes(path, bytes);
  std::vector<double> times[3];
  for (int run = 0; run < 5; ++run)
    for (const way how : {way::in_place, way::replaced, way::replaced_synced})
      times[static_cast<int>(how)].push_back(seconds_for(paths, bytes, how));
  for (int how = 0; how < 3; ++how) {
    std::sort(times[how].begin(), times[how].end());
    // Index 2 is the middle of five sorted times; changing the run count means changing it too.
    const double median = times[how][2];
    std::printf("%-24s %-18s %9.3f s  %8.3f ms a file\n", what, way_names[how], median,
                median * 1000 / static_cast<double>(paths.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const test_support::scratch_directory dir("replace_bench_", test_support::scratch_directory::current::kept,
                                            argc > 1 ? argv[1] : std::filesystem::temp_directory_path());
  // 100 << 20 is 104,857,600 bytes.
  measure("one file of 100 MB", {(dir.path() / "big.txt").string()}, std::string(100 << 20, 'x'));
  std::vector<std::string> small;
  for (int i = 0; i < 10000; ++i) small.push_back((dir.path() / ("letter" + std::to_string(i) + ".txt")).string());
  measure("10,000 files of 2 KB", small, std::string(2048, 'y'));
}
