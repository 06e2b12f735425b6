// A folder of long names that share their first letters, the case
// that makes 8.3 aliases collide and a listing work hardest.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>

namespace bench {

// The i-th name of such a folder: file00000 длинное имя.txt, ...
inline void colliding_name(char* out, std::size_t size, int i) {
  std::snprintf(out, size, "file%05d длинное имя.txt", i);
}

inline void fill_with_colliding_names(const std::string& dir, int entries) {
  char name[64];
  for (int i = 0; i < entries; ++i) {
    colliding_name(name, sizeof name, i);
    const int fd = ::open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) ::close(fd);
  }
  // Let the directory's time stamp age past the file system's clock tick,
  // so the listing is read as a settled directory would be.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace bench
