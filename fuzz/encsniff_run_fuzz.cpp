// links: encsniff_core
// Whole runs of the program on random bytes, named files in a scratch
// directory. The first bytes pick a pair of encodings and the mode; the rest
// is the text. Converting A to B and back B to A gives the input again (into
// a second file, and over the input itself, where nothing else may be left
// behind); a guessing run keeps every byte (one out per one in, LF becoming
// CR LF with -t, never more with -q). Through standard input and output the
// round trip restores every byte too, a guess from standard input reads it
// from where it stood, and a link planted at the output name is refused
// with the file it points to untouched.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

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

// Runs with standard input read from `in` (from `offset` on) and standard
// output written to `out`.
int run_streams(std::vector<std::string> arguments, const std::string& in, off_t offset, const std::string& out) {
  const int input = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
  const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  fuzz::require(input >= 0 && output >= 0 && ::lseek(input, offset, SEEK_SET) == offset);
  const int saved_in = ::dup(STDIN_FILENO), saved_out = ::dup(STDOUT_FILENO);
  ::dup2(input, STDIN_FILENO);
  ::dup2(output, STDOUT_FILENO);
  const int code = run(std::move(arguments));
  ::dup2(saved_in, STDIN_FILENO);
  ::dup2(saved_out, STDOUT_FILENO);
  for (const int descriptor : {input, output, saved_in, saved_out}) ::close(descriptor);
  return code;
}

std::size_t entries(const fuzz::scratch_directory& dir) {
  const auto listing = std::filesystem::directory_iterator(dir.path());
  return static_cast<std::size_t>(std::distance(begin(listing), end(listing)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const int a = provider.ConsumeIntegralInRange<int>(0, encsniff::encoding_count - 1);
  const int b = provider.ConsumeIntegralInRange<int>(0, encsniff::encoding_count - 1);
  const int mode = provider.ConsumeIntegralInRange<int>(0, 7);
  const std::size_t skipped = provider.ConsumeIntegralInRange<std::size_t>(0, 16);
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
    case 5:  // A to B and back through standard input and output
      fuzz::require(run_streams({"-s", forced(a), output(b)}, in, 0, mid) == 0);
      fuzz::require(run_streams({"-s", "-p", forced(b), output(a)}, mid, 0, back) == 0);
      fuzz::require(dir.read("back") == text);
      break;
    case 6: {  // guessed from standard input that stands past its first bytes
      const std::size_t offset = std::min(skipped, text.size());
      dir.write("tail", text.substr(offset));
      fuzz::require(run_streams({"-s", output(b)}, in, static_cast<off_t>(offset), mid) == 0);
      fuzz::require(run({"-s", output(b), dir.host("tail").string(), back}) == 0);
      fuzz::require(dir.read("mid") == dir.read("back"));
      break;
    }
    case 7:  // a link planted at the output name
      dir.write("victim", "victim");
      std::filesystem::create_symlink("victim", dir.host("mid"));
      fuzz::require(run({"-s", output(b), in, mid}) == 1);
      fuzz::require(run({"-s", forced(a), output(b), in, mid}) == 1);
      fuzz::require(dir.read("victim") == "victim");
      fuzz::require(entries(dir) == 3);
      break;
  }
  return 0;
}
