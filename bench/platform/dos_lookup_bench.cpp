// Cost per entry of listing a directory through find first / find next and
// opening every entry by the DOS name the search gave, at 1,000, 10,000 and
// 100,000 entries, beside the host's own readdir and open of the same files.
// Two kinds of directory: half 8.3 names and half long names of one stem,
// and long names whose first letters are shared while their numbers differ
// (the shortened stems of different names then meet in the same aliases).
// The cost per entry must stay flat as the directory grows.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/colliding_names_folder.h"
#include "platform/dos/dos.h"
#include "tests/support/scratch_directory.h"

namespace {

using clock_type = std::chrono::steady_clock;

constexpr int sizes[] = {1'000, 10'000, 100'000};

struct directory_kind {
  const char* title;
  void (*name)(char* out, std::size_t size, int i);
};

void mixed_name(char* out, std::size_t size, int i) {
  if (i % 2)
    std::snprintf(out, size, "F%07d.TXT", i);
  else
    std::snprintf(out, size, "Long report number %06d.txt", i);
}

constexpr directory_kind kinds[] = {
    {"half 8.3, half long names of one stem", mixed_name},
    {"long names sharing their first letters (file00000 длинное имя.txt, ...)", bench::colliding_name},
};

void fill(const std::string& dir, const directory_kind& kind, int entries) {
  char name[64];
  for (int i = 0; i < entries; ++i) {
    kind.name(name, sizeof name, i);
    const int fd = ::open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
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

result measure(const directory_kind& kind, int entries) {
  const test_support::scratch_directory folder{"dos_bench"};
  const std::string dir = folder.path().string();
  fill(dir, kind, entries);
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // Let the directory's time stamp age past the file system's clock tick,
  // so the listing is read as a settled directory would be.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const result r{dos_view_ns_per_entry(entries), host_ns_per_entry(entries)};
  std::filesystem::current_path(saved);
  return r;
}

}  // namespace

int main() {
  for (const auto& kind : kinds) {
    std::printf("%s\n", kind.title);
    std::printf("  entries   DOS view ns/entry   host ns/entry   DOS view / host\n");
    double first = 0, last = 0;
    for (const int entries : sizes) {
      const result r = measure(kind, entries);
      std::printf("  %7d   %17.0f   %13.0f   %15.2f\n", entries, r.dos_view, r.host, r.dos_view / r.host);
      std::fflush(stdout);
      if (entries == sizes[0]) first = r.dos_view;
      last = r.dos_view;
    }
    std::printf("  growth of the DOS view's cost per entry from 1,000 to 100,000 entries: %.2f (goal <= 1.5)\n\n",
                last / first);
  }
  return 0;
}
