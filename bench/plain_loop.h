// The least any one-to-one recoder must do: read 64 KB, look every byte up
// in a table, write it. Each program's own loop is timed against this one
// with that program's table.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace bench {

// Usage: PROGRAM IN OUT.
inline int run_plain_loop(int argc, char** argv, const std::array<std::uint8_t, 256>& table) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
    return 2;
  }
  const int in = ::open(argv[1], O_RDONLY);
  const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) {
    std::perror("open");
    return 1;
  }
  std::vector<unsigned char> block(64 * 1024);
  for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;) {
    for (ssize_t i = 0; i < got; ++i) block[i] = table[block[i]];
    if (::write(out, block.data(), static_cast<size_t>(got)) != got) {
      std::perror("write");
      return 1;
    }
  }
  return ::close(out) == 0 ? 0 : 1;
}

}  // namespace bench
