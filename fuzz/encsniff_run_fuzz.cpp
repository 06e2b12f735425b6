// links: encsniff_core
// Whole runs of the program on random bytes, named files in a scratch
// directory. The first bytes pick a pair of encodings and the mode; the rest
// is the text. Converting A to B and back B to A gives the input again (into
// a second file, and over the input itself, where nothing else may be left
// behind), and so does A to UTF-8 and back; a guessing run keeps every byte
// (one out per one in, LF becoming CR LF with -t, never more with -q),
// unless the input is UTF-8 or nearly (a few bad bytes), which the guess may take for UTF-8 and then
// write fewer bytes or, stopping at a character the output cannot hold, no
// file at all. Through standard input and output the round trip restores
// every byte too, a guess from standard input reads it from where it stood,
// and a link planted at the output name is refused with the file it points
// to untouched.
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

#include "encsniff/guess_utf8.h"
#include "encsniff/program.h"
#include "encsniff/quoted_printable.h"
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

// What the guess may take for UTF-8: a text with a lead byte, whose bad
// bytes the check did not find too many to be UTF-8.
bool is_utf8(const std::string& text) {
  encsniff::utf8_validity check;
  check.feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const bool has_lead =
      std::any_of(text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0xC2; });
  return has_lead && !check.given_up();
}

std::string quoted_printable_decoded(const std::string& text) {
  encsniff::quoted_printable_decoder decoder;
  std::string decoded;
  decoder.decode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), decoded);
  decoder.finish(decoded);
  return decoded;
}

// A guessing run that wrote `expected_size` bytes from the same number of
// input bytes, or from UTF-8 fewer, or stopped and left no file.
void require_guessed(int code, const fuzz::scratch_directory& dir, bool utf8, std::size_t expected_size) {
  if (!utf8) {
    fuzz::require(code == 0);
    fuzz::require(dir.read("mid").size() == expected_size);
  } else if (code == 0) {
    fuzz::require(dir.read("mid").size() <= expected_size);
  } else {
    fuzz::require(!std::filesystem::exists(dir.host("mid")));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const int a = provider.ConsumeIntegralInRange<int>(0, encsniff::encoding_count - 1);
  const int b = provider.ConsumeIntegralInRange<int>(0, encsniff::encoding_count - 1);
  const int mode = provider.ConsumeIntegralInRange<int>(0, 8);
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
      require_guessed(run({"-s", output(b), in, mid}), dir, is_utf8(text), text.size());
      break;
    case 3:  // guessed, LF written as CR LF
      require_guessed(run({"-s", "-t", output(b), in, mid}), dir, is_utf8(text),
                      text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
      break;
    case 4: {  // quoted-printable, forced and guessed
      fuzz::require(run({"-s", "-q", forced(a), output(b), in, back}) == 0);
      const std::string decoded = quoted_printable_decoded(text);
      fuzz::require(dir.read("back").size() == decoded.size());
      require_guessed(run({"-s", "-q", output(b), in, mid}), dir, is_utf8(decoded), decoded.size());
      break;
    }
    case 5:  // A to UTF-8 into a new file and back, then over the input itself
      fuzz::require(run({"-s", forced(a), "-u", in, mid}) == 0);
      fuzz::require(run({"-s", "+u", output(a), mid, back}) == 0);
      fuzz::require(dir.read("back") == text);
      fuzz::require(run({"-s", forced(a), "-u", in, in}) == 0);
      fuzz::require(run({"-s", "+u", output(a), in, in}) == 0);
      fuzz::require(dir.read("in") == text);
      break;
    case 6:  // A to B and back through standard input and output
      fuzz::require(run_streams({"-s", forced(a), output(b)}, in, 0, mid) == 0);
      fuzz::require(run_streams({"-s", "-p", forced(b), output(a)}, mid, 0, back) == 0);
      fuzz::require(dir.read("back") == text);
      break;
    case 7: {  // guessed from standard input that stands past its first bytes
      const std::size_t offset = std::min(skipped, text.size());
      dir.write("tail", text.substr(offset));
      // The same bytes, the same guess: both end alike, and alike when done.
      const int from_stdin = run_streams({"-s", output(b)}, in, static_cast<off_t>(offset), mid);
      fuzz::require(run({"-s", output(b), dir.host("tail").string(), back}) == from_stdin);
      if (from_stdin == 0) fuzz::require(dir.read("mid") == dir.read("back"));
      break;
    }
    case 8:  // a link planted at the output name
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
