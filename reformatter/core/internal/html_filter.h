// What html_to_text keeps of a page, decided a byte at a time: a tag goes
// from its "<" to its ">", an entity from its "&" to its ";" or, when the
// ";" is missing, to the next space or byte above "y", which is kept. The
// filter is deliberately this simple; pages with a ";" or ">" in odd places
// keep a little markup rather than lose text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace reformatter {

namespace html_rules {

inline constexpr std::uint8_t output_on = 1, in_entity = 2, states = 4;

// The one control byte that asks for a line end of its own.
inline constexpr std::uint8_t line_break_mark = 0x10;

struct transition {
  std::uint8_t next;
  bool written;
};

// The rules, in the order they apply to each byte.
constexpr transition rule(std::uint8_t state, std::uint8_t c) {
  if ((state & in_entity) && (c == ' ' || c > 'y')) state = output_on;
  if (c == '<') state &= ~output_on;
  if (c == '&') state = in_entity;
  const bool written = state & output_on;
  if (c == '>' || c == ';') state |= output_on;
  return {state, written};
}

using byte_table = std::array<bool, 256>;

// The bytes that do something in a state: all others leave it as it is and
// are written or dropped with it, so that the filter can pass over them as
// a run.
constexpr std::array<byte_table, states> build_stops() {
  std::array<byte_table, states> stops{};
  for (std::uint8_t state = 0; state < states; ++state)
    for (int c = 0; c < 256; ++c) {
      const transition t = rule(state, static_cast<std::uint8_t>(c));
      stops[state][c] = t.next != state || t.written != bool(state & output_on) || c == line_break_mark;
    }
  return stops;
}
inline constexpr auto stops = build_stops();

}  // namespace html_rules

class html_filter {
 public:
  explicit html_filter(std::string_view line_end) : line_end_(line_end) {}

  // At most this many bytes come out for each byte that goes in: a mark
  // kept as it is and its line end, CR LF at the longest.
  static constexpr std::size_t max_growth = 3;

  // Writes what is kept of `block` from `out` on and returns the end of it.
  // The filter's state carries over from one block to the next.
  char* keep_text(std::string_view block, char* out) {
    std::uint8_t state = state_;
    const char* next = block.data();
    const char* const end = next + block.size();
    while (next != end) {
      const char* const run = next;
      const html_rules::byte_table& stop = html_rules::stops[state];
      while (next != end && !stop[static_cast<std::uint8_t>(*next)]) ++next;
      if (state & html_rules::output_on) {
        std::memcpy(out, run, static_cast<std::size_t>(next - run));
        out += next - run;
      }
      if (next == end) break;
      const auto byte = static_cast<std::uint8_t>(*next++);
      const html_rules::transition t = html_rules::rule(state, byte);
      state = t.next;
      if (t.written) *out++ = static_cast<char>(byte);
      if (byte == html_rules::line_break_mark) {
        std::memcpy(out, line_end_.data(), line_end_.size());
        out += line_end_.size();
      }
    }
    state_ = state;
    return out;
  }

 private:
  std::string_view line_end_;
  std::uint8_t state_ = html_rules::output_on;
};

}  // namespace reformatter
