// links: encsniff_core
// Whole runs of the program on random bytes, named files in a scratch
// directory. The first bytes pick a pair of encodings and the mode; the rest
// is the text. Converting A to B and back B to A gives the input again (into
// a second file, and over the input itself, where nothing else may be left
// behind); a guessing run keeps every byte (one out per one in, LF becoming
// CR LF with -t, never more with -q).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "encsniff/program.h"
#include "encsniff/registry.h"
#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"

namespace {

int run(std::vector<std::string> arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return encsniff::run_encsniff("encsniff", views);
}

std::string forced(int from) { return "+" + std::to_string(from + 1); }
std::string output(int to) { return "-" + std::to_string(to + 1); }

std::size_t entries(const fuzz::scratch_directory& dir) {
  const auto listing = std::filesystem::directory_iterator(dir.path());
  return static_cast<std::size_t>(std::distance(begin(listing), end(listing)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const int a = provider.ConsumeIntegralInRange<int>(0, encsniff::encoding_count - 1);
  const int b = provider.ConsumeIntegralInRange<int>(0, encsniff::encoding_count - 1);
  const int mode = provider.ConsumeIntegralInRange<int>(0, 4);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  fuzz::scratch_directory dir;
  dir.write("in", text);
  const std::string in = dir.host("in").string(), mid = dir.host("mid").string(), back = dir.host("back").string();
  switch (mode) {
    case 0:  // A to B into a new file, and back
      fuzz::require(run({"-s", forced(a), output(b), in, mid}) == 0);
      fuzz::require(dir.read("mid").size() == text.size());
      fuzz::require(run({"-s", forced(b), output(a), mid, back}) == 0);
      fuzz::require(dir.read("back") == text);
      break;
    case 1:  // A to B over the input itself, and back
      fuzz::require(run({"-s", forced(a), output(b), in, in}) == 0);
      fuzz::require(run({"-s", forced(b), output(a), in, in}) == 0);
      fuzz::require(dir.read("in") == text);
      fuzz::require(entries(dir) == 1);
      break;
    case 2:  // guessed
      fuzz::require(run({"-s", output(b), in, mid}) == 0);
      fuzz::require(dir.read("mid").size() == text.size());
      break;
    case 3:  // guessed, LF written as CR LF
      fuzz::require(run({"-s", "-t", output(b), in, mid}) == 0);
      fuzz::require(dir.read("mid").size() ==
                    text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
      break;
    case 4:  // quoted-printable, forced and guessed
      fuzz::require(run({"-s", "-q", forced(a), output(b), in, mid}) == 0);
      fuzz::require(dir.read("mid").size() <= text.size());
      fuzz::require(run({"-s", "-q", output(b), in, back}) == 0);
      fuzz::require(dir.read("back").size() == dir.read("mid").size());
      break;
  }
  return 0;
}
