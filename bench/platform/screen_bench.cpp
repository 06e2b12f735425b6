// A pass that stores into screen memory for every byte of a 100-million-byte
// input, as a progress display over a large file does: timed with the
// headless machine and with the terminal backend refreshing the screen, and
// the two compared. Needs a terminal; the result also goes to the file named
// by the first argument, since the terminal's screen is given back at the end.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "platform/screen/headless.h"
#include "platform/screen/terminal.h"
#include "platform/screen/video.h"

namespace {

constexpr std::uint64_t bytes_written = 100'000'000;
constexpr std::size_t visible_bytes = video::columns * video::rows * 2;
constexpr int rounds = 5;

double seconds_to_write() {
  auto& screen = video::memory();
  const auto start = std::chrono::steady_clock::now();
  std::size_t offset = 0;
  for (std::uint64_t i = 0; i < bytes_written; ++i) {
    screen.put(offset, static_cast<std::uint8_t>(i >> 12));
    if (++offset == visible_bytes) offset = 0;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few rounds, so that a busy machine's worst moments do not
// decide the comparison.
double best_seconds() {
  double best = seconds_to_write();
  for (int round = 1; round < rounds; ++round) best = std::min(best, seconds_to_write());
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  platform::use_headless();
  const double headless = best_seconds();

  auto terminal = platform::open_terminal();
  if (!terminal) return 1;
  platform::use_backend(std::move(terminal));
  const double drawn = best_seconds();
  platform::active_backend().restore();

  char line[200];
  std::snprintf(line, sizeof line,
                "screen memory, 100M byte stores, best of %d: headless %.3f s, terminal %.3f s, ratio %.3f\n",
                rounds, headless, drawn, drawn / headless);
  std::fputs(line, stdout);
  if (argc > 1) std::ofstream(argv[1]) << line;
  return 0;
}
