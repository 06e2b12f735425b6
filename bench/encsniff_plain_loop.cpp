// The least any one-to-one recoder must do: read 64 KB, look every byte up
// in a table, write it. Usage: encsniff_plain_loop IN OUT (cp1251 to koi8-r).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "encsniff/registry.h"

int main(int argc, char** argv) {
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
  const auto table = encsniff::make_table(encsniff::cp1251_index, encsniff::koi8r_index);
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
