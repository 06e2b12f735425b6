// links: reformatter_core
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, so each input's fresh directory looks like a leak to
// libFuzzer's check after every input, and that check dominates the run;
// the corpus replay and the test suite still check for leaks.)
// The reformatter's text file on random bytes. Read by characters it gives
// the bytes before the first Ctrl-Z; its kind and whole lines are those of
// a plain split of those bytes (at CR and one LF after it in a DOS text, at
// LF in a UNIX text); read by pieces, no piece is longer than a line may
// be, and the pieces hold the same characters as the whole lines; whole
// lines written back with the text's own line end and read again are the
// same lines, and a UNIX text comes back byte for byte.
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

using reformatter::line_ends;
using reformatter::text_file;

constexpr std::size_t kind_window = 1 << 16;

line_ends kind_of(std::string_view text) {
  const std::string_view first = text.substr(0, kind_window);
  const bool lf_only = first.find('\r') == std::string_view::npos && first.find('\n') != std::string_view::npos;
  return lf_only ? line_ends::lf : line_ends::cr;
}

std::vector<std::string> split(std::string_view text, line_ends kind) {
  const char end = kind == line_ends::lf ? '\n' : '\r';
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t at = text.find(end);
    lines.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
    if (kind == line_ends::cr && text.starts_with('\n')) text.remove_prefix(1);
  }
  return lines;
}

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
  const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
  fuzz::require(characters == text);

  const line_ends kind = kind_of(text);
  {
    text_file file;
    file.open_read(in);
    fuzz::require(file.kind() == kind);
  }
  const auto lines = whole_lines(in);
  fuzz::require(lines == split(text, kind));
  const auto pieces = lines_of(in, [](text_file& file, std::string& line) { file.read_line(line); });
  for (const auto& piece : pieces) fuzz::require(piece.size() <= reformatter::max_line_length);
  fuzz::require(joined(pieces) == joined(lines));

  const std::string out = dos::from_host_argument(dir.host("OUT.TXT").string());
  {
    text_file file;
    file.create(out);
    file.end_lines_as(kind);
    for (const auto& line : lines) file.write_line(line);
    file.close();
  }
  fuzz::require(whole_lines(out) == lines);
  if (kind == line_ends::lf) {
    const std::string written = dir.read("OUT.TXT");
    fuzz::require(written == std::string(text) + (text.ends_with('\n') ? "" : "\n"));
  }
  return 0;
}
