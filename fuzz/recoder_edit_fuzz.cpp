// links: recoder_core
// The recoder's editorial corrections on random bytes, fed to the window
// in blocks of random size and written through the output slot: every
// operation ends; it gives the same bytes as a step-for-step transcription
// of its algorithm and the same again on a second run; the output's length
// follows from the counts (so it is bounded by the input's); and an
// operation that counts nothing keeps the text as it was.
//
// Input: the correction, the block size, then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "recoder/core/corrections.h"
#include "recoder/core/edit_operations.h"
#include "recoder/core/edit_reference_test_support.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"

namespace {

using namespace recoder;

reference::edit_result run_operation(const fuzz::scratch_directory& dir, int op, const std::string& text,
                                     std::size_t block) {
  state().target_name = dos::from_host_argument(dir.host("OUT.777").string());
  fuzz::require(!slot_open_write(output_slot, [](const failure&) {}));
  std::size_t at = 0;
  look_ahead_window window([&]() -> std::span<const std::uint8_t> {
    const std::size_t taken = std::min(block, text.size() - at);
    at += taken;
    return {reinterpret_cast<const std::uint8_t*>(text.data()) + at - taken, taken};
  });
  window.fill_window();
  edit_output out(output_slot);
  const edit_counts counts = run_edit_operation(op, window, out);
  fuzz::require(!out.failed());
  fuzz::require(!slot_flush(output_slot, true));
  fuzz::require(!slot_place(output_slot));
  return {dir.read("OUT.777"), counts};
}

// What each operation's counts say about the change in length.
std::int64_t length_change(int op, const edit_counts& c, const std::string& text) {
  switch (op) {
    case insert_one_space:
    case insert_tab:
    case insert_two_spaces: return c.fix_count;
    case remove_trailing_space: return -c.fix_count - (!text.empty() && text.back() == ' ');
    case glue_lines: return -c.dos_joins;
    case remove_hyphens: return -c.dos_joins - 2 * c.dos_hyphens - 2 * c.unix_hyphens;
    default: return -c.fix_count;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const bool ready = [] {
    reset_state();
    return reserve_slot_buffers();
  }();
  fuzz::require(ready);
  const int op = first_edit_op + data[0] % last_edit_op;
  const std::size_t block = data[1] < 200 ? 1 + data[1] % 24 : 20000;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const fuzz::scratch_directory dir;

  const reference::edit_result got = run_operation(dir, op, text, block);
  const reference::edit_result expected = reference::run(op, text);
  fuzz::require(got.text == expected.text && got.counts == expected.counts);
  const reference::edit_result again = run_operation(dir, op, text, block);
  fuzz::require(again.text == got.text && again.counts == got.counts);

  fuzz::require(static_cast<std::int64_t>(got.text.size()) ==
                static_cast<std::int64_t>(text.size()) + length_change(op, got.counts, text));
  if (got.counts == edit_counts{} && length_change(op, got.counts, text) == 0) fuzz::require(got.text == text);
  return 0;
}
