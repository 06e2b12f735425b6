// Cost per entry of listing a directory through find first / find next and
// opening every entry by the DOS name the search gave, at 1,000 and 10,000
// entries, beside the host's own readdir and open of the same files. The
// cost per entry must stay flat as the directory grows.
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Half the names fit 8.3, half need aliases that share one stem, the case
// that makes alias numbering work hardest.
void fill(const std::string& dir, int entries) {
  char name[64];
  for (int i = 0; i < entries; ++i) {
    if (i % 2)
      std::snprintf(name, sizeof name, "/F%07d.TXT", i);
    else
      std::snprintf(name, sizeof name, "/Long report number %06d.txt", i);
    const int fd = ::open((dir + name).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) ::close(fd);
  }
}

double dos_view_ns_per_entry(int expected) {
  const auto start = clock_type::now();
  std::vector<std::string> names;
  dos::search_record record;
  for (int e = dos::find_first("*.*", dos::attribute::archive, record); e == 0; e = dos::find_next(record))
    names.push_back(record.name);
  for (const auto& name : names) {
    dos::handle h = -1;
    if (dos::open(name, dos::open_mode::read, h) != 0) std::fprintf(stderr, "cannot open %s\n", name.c_str());
    dos::close(h);
  }
  const auto elapsed = clock_type::now() - start;
  if (static_cast<int>(names.size()) != expected) std::fprintf(stderr, "listed %zu of %d\n", names.size(), expected);
  return std::chrono::duration<double, std::nano>(elapsed).count() / expected;
}

double host_ns_per_entry(int expected) {
  const auto start = clock_type::now();
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  while (const dirent* e = readdir(dir))
    if (e->d_name[0] != '.') names.emplace_back(e->d_name);
  closedir(dir);
  for (const auto& name : names) {
    struct stat st {};
    ::stat(name.c_str(), &st);
    const int fd = ::open(name.c_str(), O_RDONLY);
    if (fd >= 0) ::close(fd);
  }
  const auto elapsed = clock_type::now() - start;
  return std::chrono::duration<double, std::nano>(elapsed).count() / expected;
}

struct result {
  double dos_view, host;
};

result measure(int entries) {
  char pattern[] = "/tmp/dos_bench.XXXXXX";
  const std::string dir = mkdtemp(pattern);
  fill(dir, entries);
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // Let the directory's time stamp age past the file system's clock tick,
  // so the listing is read as a settled directory would be.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const result r{dos_view_ns_per_entry(entries), host_ns_per_entry(entries)};
  std::filesystem::current_path(saved);
  std::filesystem::remove_all(dir);
  return r;
}

}  // namespace

int main() {
  const result small = measure(1'000), large = measure(10'000);
  std::printf("entries   DOS view ns/entry   host ns/entry   DOS view / host\n");
  std::printf("%7d   %17.0f   %13.0f   %15.2f\n", 1'000, small.dos_view, small.host, small.dos_view / small.host);
  std::printf("%7d   %17.0f   %13.0f   %15.2f\n", 10'000, large.dos_view, large.host, large.dos_view / large.host);
  std::printf("growth of the DOS view's cost per entry from 1,000 to 10,000 entries: %.2f\n",
              large.dos_view / small.dos_view);
  return 0;
}
