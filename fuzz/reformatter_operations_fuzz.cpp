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
// ended with LF. Every operation but the code-page conversions writes a
// UTF-8 text (all of it valid, a character of more than one byte in it) as
// valid UTF-8. The first byte picks the operation.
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
#include "reformatter/core/echo_slicer.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/iso_converter.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"
#include "reformatter/core/win_converter.h"
#include "reformatter/screens/job_screen.h"

namespace {

using namespace reformatter;

template <class Job, auto operation>
void rewrite() {
  Job job{text_job::init};
  (job.*operation)();
}

void slice() {
  echo_slicer job;
  job.run();
}

struct operation {
  void (*run)();
  bool normal_mode;
  bool keeps_the_file;  // the slicer writes parts beside it instead
  bool maps_bytes = false;  // a code-page conversion, for CP866 texts only
};

constexpr operation operations[] = {
    {rewrite<reflow_job, &reflow_job::split_lines>, true, false},
    {rewrite<reflow_job, &reflow_job::merge_paragraphs>, true, false},
    {rewrite<reflow_job, &reflow_job::reflow_paragraphs>, true, false},
    {rewrite<paragraph_spacer, &paragraph_spacer::run>, true, false},
    {rewrite<empty_line_filter, &empty_line_filter::remove_empty_lines>, true, false},
    {rewrite<empty_line_filter, &empty_line_filter::collapse_empty_lines>, true, false},
    {rewrite<koi_converter, &koi_converter::transliterate>, true, false},
    {rewrite<koi_converter, &koi_converter::convert_file>, true, false, true},
    {rewrite<koi_converter, &koi_converter::convert_file>, false, false, true},
    {rewrite<iso_converter, &iso_converter::convert_file>, true, false, true},
    {rewrite<iso_converter, &iso_converter::convert_file>, false, false, true},
    {rewrite<win_converter, &win_converter::convert_file>, true, false, true},
    {rewrite<win_converter, &win_converter::convert_file>, false, false, true},
    {rewrite<win_converter, &win_converter::html_to_text>, true, false},
    {slice, true, true},
};
constexpr std::size_t operation_count = sizeof operations / sizeof operations[0];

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
std::map<std::string, std::string> run_once(const operation& op, std::string_view text) {
  platform::use_headless();
  show_jobs_on_screen();
  mark_last_columns();
  fuzz::scratch_directory dir;
  dir.write("TEXT.TXT", text);
  state().file_name = dos::from_host_argument(dir.host("TEXT.TXT").string());
  state().normal_mode = op.normal_mode;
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

// All of it read as UTF-8: it decodes, and has a character of more than
// one byte.
bool is_utf8_text(std::string_view text) {
  const std::string_view read = text.substr(0, text.find('\x1A'));
  const std::vector<std::uint8_t> bytes(read.begin(), read.end());
  return fuzz::decodes_as_utf8(bytes) &&
         std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= 0x80; });
}

void require_utf8_outputs(const std::map<std::string, std::string>& files, bool keeps_the_file) {
  for (const auto& [name, bytes] : files) {
    if (name == "TEXT.BAK" || (keeps_the_file && name == "TEXT.TXT")) continue;
    fuzz::require(fuzz::decodes_as_utf8(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  }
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
  const operation& op = operations[data[0] % operation_count];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto first = run_once(op, text);
  if (op.keeps_the_file) {
    fuzz::require(first.at("TEXT.TXT") == text);
  } else {
    fuzz::require(first.at("TEXT.BAK") == text);
  }
  fuzz::require(run_once(op, text) == first);
  if (!op.maps_bytes && is_utf8_text(text)) require_utf8_outputs(first, op.keeps_the_file);
  if (is_unix_text(text)) require_same_lines(first, run_once(op, dos_twin_of(text)));
  return 0;
}
