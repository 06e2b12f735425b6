// links: reformatter_core
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, so each input's fresh directory looks like a leak to
// libFuzzer's check after every input, and that check dominates the run;
// the corpus replay and the test suite still check for leaks.)
// The reformatter's text file on random bytes. Read by characters it gives
// the bytes before the first Ctrl-Z; read by lines, no piece is longer than
// a line may be, no line holds a CR, and the pieces hold the same characters
// as the whole lines; whole lines written back and read again are the same
// lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "reformatter/core/text_file.h"

namespace {

using reformatter::text_file;

template <class Read>
std::vector<std::string> lines_of(const std::string& dos_name, Read read) {
  text_file file;
  file.open_read(dos_name);
  std::vector<std::string> lines;
  std::string line;
  while (!file.eof()) {
    read(file, line);
    lines.push_back(line);
  }
  file.close();
  return lines;
}

std::vector<std::string> whole_lines(const std::string& dos_name) {
  return lines_of(dos_name, [](text_file& file, std::string& line) { file.read_whole_line(line); });
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line;
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::scratch_directory dir;
  dir.write("IN.TXT", bytes);
  const std::string in = dos::from_host_argument(dir.host("IN.TXT").string());

  std::string characters;
  {
    text_file file;
    file.open_read(in);
    while (!file.eof()) characters += file.read_char();
    file.close();
  }
  fuzz::require(characters == bytes.substr(0, bytes.find('\x1A')));

  const auto pieces = lines_of(in, [](text_file& file, std::string& line) { file.read_line(line); });
  for (const auto& piece : pieces) {
    fuzz::require(piece.size() <= reformatter::max_line_length);
    fuzz::require(piece.find('\r') == std::string::npos);
  }
  const auto lines = whole_lines(in);
  fuzz::require(joined(pieces) == joined(lines));

  const std::string out = dos::from_host_argument(dir.host("OUT.TXT").string());
  {
    text_file file;
    file.create(out);
    for (const auto& line : lines) file.write_line(line);
    file.close();
  }
  fuzz::require(whole_lines(out) == lines);
  return 0;
}
