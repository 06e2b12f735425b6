// links: recoder_core
// The recoder's text slot on files around and beyond its buffer: after any
// sequence of seeks and reads, every byte read is the file's byte at that
// position, the slot is at its end exactly past the last byte, and a file
// cut short by someone else gives a read error, never a wrong byte or a
// false end.
//
// Input: three bytes give the file's size (up to 90000), then commands of
// four bytes: kind, and a 24-bit position or count.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_test_support.h"
#include "fuzz/require.h"
#include "platform/dos/dos.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"

namespace {

using namespace recoder;

char byte_at(std::int64_t pos) { return static_cast<char>((pos * 131 + pos / 977) & 0xFF); }

// What the slot must do, as a position in the file as it was loaded.
struct model {
  std::int64_t size = 0;
  std::int64_t next = 0;
  bool failed = false;  // a read error since the last seek
  bool cut = false;     // the host file was made shorter
};

void check_read(model& m) {
  const std::uint8_t b = slot_read_byte(text_slot);
  const file_slot& slot = state().slots[text_slot];
  if (m.failed) {
    fuzz::require(slot.at_end);
    return;
  }
  if (m.next >= m.size) {
    fuzz::require(slot.at_end && slot.read_error == 0);
    return;
  }
  if (slot.at_end) {
    // Only a file cut short may stop early, and it says so.
    fuzz::require(m.cut && slot.read_error != 0);
    m.failed = true;
    return;
  }
  fuzz::require(b == static_cast<std::uint8_t>(byte_at(m.next)));
  fuzz::require(slot_file_pos(text_slot) == m.next);
  ++m.next;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  model m;
  m.size = ((data[0] << 16) | (data[1] << 8) | data[2]) % 90001;
  fuzz::scratch_directory dir;
  std::string bytes(static_cast<std::size_t>(m.size), '\0');
  for (std::int64_t i = 0; i < m.size; ++i) bytes[static_cast<std::size_t>(i)] = byte_at(i);
  dir.write("IN.TXT", bytes);

  reset_state();
  fuzz::require(reserve_slot_buffers());
  state().target_name = dos::from_host_argument(dir.host("IN.TXT").string());
  const bool loaded = !slot_open_read(text_slot);
  fuzz::require(loaded == (m.size > 0));
  if (!loaded) return 0;

  for (std::size_t at = 3; at + 4 <= size; at += 4) {
    const std::int64_t value = (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
    switch (data[at] % 4) {
      case 0:  // seek anywhere, past the end included
        m.next = value % (m.size + 30000);
        m.failed = slot_seek(text_slot, m.next) != 0;
        fuzz::require(!m.failed || m.cut);
        break;
      case 1:  // read a run
        for (std::int64_t i = 0; i < value % 25000; ++i) check_read(m);
        break;
      case 2:  // read one byte
        check_read(m);
        break;
      case 3:  // someone else cuts the file short (never longer: zeros
               // appended behind the slot's back are bytes it may read)
        if (data[at + 1] == 0xFF) {
          const auto host = dir.host("IN.TXT");
          const auto cut_to = std::min(std::filesystem::file_size(host), static_cast<std::uintmax_t>(value % (m.size + 1)));
          std::filesystem::resize_file(host, cut_to);
          m.cut = true;
        }
        break;
    }
  }
  reset_state();
  return 0;
}
