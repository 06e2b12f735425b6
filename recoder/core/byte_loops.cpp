#include "recoder/core/byte_loops.h"

#include "recoder/core/slots.h"

namespace recoder {

namespace {

constexpr std::uint8_t carriage_return = 13, line_feed = 10, escape_mark = '=';

// The two slots of a pass, bound once so that each byte costs only the
// inline buffer steps.
struct pass_slots {
  file_slot& in = state().slots[text_slot];
  file_slot& out = state().slots[output_slot];

  // False at the end of the text.
  bool read(std::uint8_t& b) {
    b = slot_read_byte(in);
    return !in.at_end;
  }
  outcome write(std::uint8_t b) { return slot_write_byte(b, out, output_slot); }
};

int hex_value(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

outcome recode_through_table(const byte_table& table) {
  pass_slots slots;
  for (std::uint8_t b; slots.read(b);)
    if (outcome failed = slots.write(table[b])) return failed;
  return std::nullopt;
}

outcome recode_dos_to_unix() {
  pass_slots slots;
  for (std::uint8_t b; slots.read(b);)
    if (b != carriage_return)
      if (outcome failed = slots.write(b)) return failed;
  return std::nullopt;
}

outcome recode_unix_to_dos() {
  pass_slots slots;
  std::uint8_t prev = 0;
  for (std::uint8_t b; slots.read(b); prev = b) {
    if (b == line_feed && prev != carriage_return)
      if (outcome failed = slots.write(carriage_return)) return failed;
    if (outcome failed = slots.write(b)) return failed;
  }
  return std::nullopt;
}

outcome decode_hex_escapes() {
  pass_slots slots;
  // Each turn starts just after a "=" was read; what is not an escape is
  // written as it came, and a "=" among it may start the next escape.
  std::uint8_t c1, c2, c3;
  while (slots.read(c1)) {
    if (c1 != escape_mark) {
      if (outcome failed = slots.write(c1)) return failed;
      continue;
    }
    for (;;) {
      if (!slots.read(c2)) return slots.write(escape_mark);
      const int high = hex_value(c2);
      if (high < 0) {
        if (outcome failed = slots.write(escape_mark)) return failed;
        if (c2 == escape_mark) continue;
        if (outcome failed = slots.write(c2)) return failed;
        break;
      }
      if (!slots.read(c3)) {
        if (outcome failed = slots.write(escape_mark)) return failed;
        return slots.write(c2);
      }
      const int low = hex_value(c3);
      if (low < 0) {
        if (outcome failed = slots.write(escape_mark)) return failed;
        if (outcome failed = slots.write(c2)) return failed;
        if (c3 == escape_mark) continue;
        if (outcome failed = slots.write(c3)) return failed;
        break;
      }
      if (outcome failed = slots.write(static_cast<std::uint8_t>(high * 16 + low))) return failed;
      break;
    }
  }
  return std::nullopt;
}

}  // namespace recoder
