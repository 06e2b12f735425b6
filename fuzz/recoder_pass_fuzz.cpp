// links: recoder_core
// flags: -detect_leaks=0
// The recoder's recoding pass on random files in every built-in code mode:
// the output file holds what a plain byte-at-a-time rendering of the mode's
// rule gives (the mode's table, every carriage return dropped, a carriage
// return put before each line feed the text does not precede with one, or
// each whole "=hh" escape made its byte), the pass reports success, the text
// file keeps its bytes, and a second pass writes the same bytes again. An
// empty text loads as no text and the pass writes nothing.
//
// Input: the mode (one of the built-in ones), two bytes of length, then a body. With the
// length's high bit clear the text is the body; with it set the body is
// repeated to (length & 0x7FFF) * 2 bytes, so that the text runs across
// the slot's reading and writing blocks and an escape or a CR LF may be cut
// by a block's end at any of its places.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ranges>
#include <string>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"
#include "recoder/core/tables.h"
#include "recoder/core/text_file.h"

namespace {

using namespace recoder;

// Every built-in mode that writes something; the user's table is another
// target's concern.
constexpr bool built_in_recoding(int mode) { return mode_info(mode).pass != byte_pass::none && mode != user_mode; }
constexpr auto recoding_modes = [] {
  std::array<int, std::ranges::count_if(std::views::iota(first_code_mode, last_code_mode + 1), built_in_recoding)>
      modes{};
  std::ranges::copy_if(std::views::iota(first_code_mode, last_code_mode + 1), modes.begin(), built_in_recoding);
  return modes;
}();

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string expected_output(int mode, const std::string& text) {
  std::string out;
  const std::size_t n = text.size();
  switch (mode_info(mode).pass) {
    case byte_pass::table: {
      const byte_table table = built_in_table(state_for_mode(mode));
      for (const char c : text) out += static_cast<char>(table[static_cast<std::uint8_t>(c)]);
      break;
    }
    case byte_pass::dos_to_unix:
      for (const char c : text)
        if (c != '\r') out += c;
      break;
    case byte_pass::unix_to_dos:
      for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
      }
      break;
    case byte_pass::hex_escapes:
      for (std::size_t i = 0; i < n;) {
        if (text[i] == '=' && i + 2 < n && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
          out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
          i += 3;
        } else {
          out += text[i++];
        }
      }
      break;
    case byte_pass::none: std::abort();
  }
  return out;
}

// Runs the pass on the loaded text as the code-mode menu leaves the state,
// and gives what it wrote.
std::string run_pass(int mode) {
  program_state& s = state();
  s.work_mode = work_kind::recode_mode;
  s.code_mode = mode;
  s.table_state = state_for_mode(mode);
  int working_boxes = 0;
  fuzz::require(!run_recoding_pass({[&] { ++working_boxes; }, [](const failure&) {}}));
  fuzz::require(working_boxes == 1);
  std::string host;
  fuzz::require(dos::to_host_path(s.target_name, host) == 0);
  return test_support::read_bytes(host);
}

std::size_t count_files(const fuzz::scratch_directory& dir) {
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int mode = recoding_modes[data[0] % recoding_modes.size()];
  const unsigned length = (data[1] << 8) | data[2];
  const std::string body(reinterpret_cast<const char*>(data) + 3, size - 3);
  std::string text = body;
  if ((length & 0x8000) != 0 && !body.empty()) {
    text.clear();
    const std::size_t wanted = (length & 0x7FFF) * 2;
    while (text.size() < wanted) text += body;
    text.resize(wanted);
  }

  const fuzz::scratch_directory dir;
  dir.write("IN.TXT", text);
  reset_state();
  fuzz::require(reserve_slot_buffers());
  const bool loaded = !load_text_slot(dos::from_host_argument(dir.host("IN.TXT").string()));
  fuzz::require(loaded == !text.empty());
  if (!loaded) {
    state().code_mode = mode;
    fuzz::require(run_recoding_pass({[] { std::abort(); }, [](const failure&) {}}) ==
                  failure{failure_box::nothing_to_do});
    fuzz::require(count_files(dir) == 1);
    reset_state();
    return 0;
  }

  const std::string first = run_pass(mode);
  fuzz::require(first == expected_output(mode, text));
  fuzz::require(state().current_table == built_in_table(state_for_mode(mode)));
  fuzz::require(run_pass(mode) == first);
  fuzz::require(dir.read("IN.TXT") == text);
  fuzz::require(count_files(dir) == 2);
  reset_state();
  return 0;
}
