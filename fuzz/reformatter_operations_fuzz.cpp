// links: reformatter_screens
// flags: -detect_leaks=0
// (The DOS view keeps the names of every directory it has listed for the
// life of the process, so each input's fresh directory looks like a leak to
// libFuzzer's check after every input, and that check dominates the run;
// the corpus replay and the test suite still check for leaks.)
// Every text operation of the reformatter on random bytes, on the headless
// screen: the operation ends, the backup holds the input byte for byte, the
// progress bar never reaches columns 79 and 80, and a second run on the
// same input gives the same bytes. A UNIX text (no CR at all here, an LF
// in its first 64 KB) gives every file the lines the DOS twin's files get,
// ended with LF. A code-page conversion refused for a UTF-8 text leaves the
// file alone and writes nothing; every other operation on a text read as
// UTF-8, all of it valid, writes valid UTF-8. The first byte picks the
// operation, on the page it is on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "fuzz/utf8_reference.h"
#include "platform/dos/dos.h"
#include "platform/screen/headless.h"
#include "platform/screen/video.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/text_operations.h"
#include "reformatter/screens/job_screen.h"

namespace {

using namespace reformatter;

constexpr char marker = '.';
constexpr std::uint8_t marker_colour = 0x30;

void mark_last_columns() {
  for (int row = 1; row <= video::rows; ++row)
    for (int column = video::columns - 1; column <= video::columns; ++column) {
      video::put_char(column, row, marker);
      video::put_attr(column, row, marker_colour);
    }
}

bool last_columns_untouched() {
  for (int row = 1; row <= video::rows; ++row)
    for (int column = video::columns - 1; column <= video::columns; ++column)
      if (video::char_at(column, row) != marker || video::attr_at(column, row) != marker_colour) return false;
  return true;
}

// Every file the run left in a fresh directory, by host name.
std::map<std::string, std::string> run_once(const text_operation& op, std::string_view text) {
  // A key for the box of a refused conversion.
  platform::use_headless(platform::key_script().key(' '));
  show_jobs_on_screen();
  mark_last_columns();
  fuzz::scratch_directory dir;
  dir.write("TEXT.TXT", text);
  state() = program_state{};
  state().file_name = dos::from_host_argument(dir.host("TEXT.TXT").string());
  state().normal_mode = op.page_a;
  op.run();
  fuzz::require(last_columns_untouched());
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = test_support::read_bytes(entry.path());
  return files;
}

std::string without_cr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// A text that has LF line ends, and none of the CRs that would stop its
// DOS twin from being one to one.
bool is_unix_text(std::string_view text) {
  const std::string_view first = text.substr(0, text.find('\x1A')).substr(0, 1 << 16);
  return text.find('\r') == std::string_view::npos && first.find('\n') != std::string_view::npos;
}

std::string dos_twin_of(std::string_view text) {
  std::string twin;
  for (const char c : text) {
    if (c == '\n') twin += '\r';
    twin += c;
  }
  return twin;
}

bool is_utf8(std::string_view bytes) {
  return fuzz::decodes_as_utf8(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// What was read of a text read as UTF-8 decodes; so must everything
// written for it but the file an operation keeps.
void require_utf8_outputs(const std::map<std::string, std::string>& files, std::string_view text, bool keeps_the_file) {
  if (state().encoding_read != text_encoding::utf8 || !is_utf8(text.substr(0, text.find('\x1A')))) return;
  for (const auto& [name, bytes] : files)
    if (name != "TEXT.BAK" && !(keeps_the_file && name == "TEXT.TXT")) fuzz::require(is_utf8(bytes));
}

// The files of both runs but the backup, which holds each run's own input.
void require_same_lines(std::map<std::string, std::string> unix_files, std::map<std::string, std::string> dos_files) {
  unix_files.erase("TEXT.BAK");
  dos_files.erase("TEXT.BAK");
  for (auto& [name, bytes] : dos_files) bytes = without_cr(bytes);
  fuzz::require(unix_files == dos_files);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto operations = text_operations();
  const text_operation& op = operations[data[0] % operations.size()];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto first = run_once(op, text);
  const bool keeps_the_file = op.output == writes::parts;
  if (state().conversion_refused) {
    fuzz::require(first.size() == 1 && first.at("TEXT.TXT") == text);
  } else if (keeps_the_file) {
    fuzz::require(first.at("TEXT.TXT") == text);
  } else {
    fuzz::require(first.at("TEXT.BAK") == text);
  }
  require_utf8_outputs(first, text, keeps_the_file);
  fuzz::require(run_once(op, text) == first);
  if (is_unix_text(text)) require_same_lines(first, run_once(op, dos_twin_of(text)));
  return 0;
}
