// A fresh directory and a freshly started recoder state for each test, with
// the slot buffers reserved as at start-up.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/dos/dos_test_support.h"
#include "platform/dos/free_space.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"

namespace recoder {
inline void PrintTo(const failure& f, std::ostream* os) {
  *os << "box " << static_cast<int>(f.box) << " path \"" << f.path << "\" new path \"" << f.new_path
      << "\" number " << f.number;
}
}  // namespace recoder

class recoder_dir : public dos_dir {
 protected:
  void SetUp() override {
    dos_dir::SetUp();
    recoder::reset_state();
    ASSERT_TRUE(recoder::reserve_slot_buffers());
  }

  void TearDown() override {
    recoder::reset_state();
    dos::fault::clear_free_space();
    dos_dir::TearDown();
  }

  // Loads a host file of this content into the text slot.
  void load(const std::string& name, const std::string& content) {
    put(name, content);
    recoder::state().target_name = name;
    ASSERT_EQ(recoder::slot_open_read(recoder::text_slot), std::nullopt);
  }

  static recoder::file_slot& slot(recoder::slot_id s) { return recoder::state().slots[s]; }

  // Closes the output slot's file and puts it under its name, as a pass
  // does once its output is complete.
  static recoder::outcome close_output() {
    if (recoder::outcome failed = recoder::slot_flush(recoder::output_slot, true)) return failed;
    return recoder::slot_place(recoder::output_slot);
  }

  // Every byte the slot gives from where it stands to its end.
  static std::string read_rest(recoder::slot_id s) {
    std::string bytes;
    for (;;) {
      const auto b = static_cast<char>(recoder::slot_read_byte(s));
      if (slot(s).at_end) return bytes;
      bytes += b;
    }
  }
};

// Compares two byte strings and names the first difference rather than
// printing megabytes.
inline ::testing::AssertionResult same_bytes(const std::string& got, const std::string& expected) {
  const std::size_t common = std::min(got.size(), expected.size());
  std::size_t at = 0;
  while (at < common && got[at] == expected[at]) ++at;
  if (at == common && got.size() == expected.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << expected.size()
                                       << ", first difference at " << at;
}

// Bytes that differ from one position to the next, so that a byte read
// from the wrong place shows.
inline std::string numbered_bytes(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}
