// Wrong conversions of a Russian text, and their undoing. A step is a text
// written in one code and read as another; a chain is up to two such
// steps, the first done first, and its result is then saved in the file's
// own encoding. Every code reads each byte as one character of its own, so
// a step is undone exactly by writing the characters back in the code they
// were read as and reading the bytes as the code they were written in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace encsniff {

enum class step_code : std::uint8_t { utf8, cp1251, koi8r, cp866, iso8859_5, mac, latin1, cp1252 };
inline constexpr int step_code_count = 8;
// The codes a Russian text can have been written in first: not the two
// Latin ones.
inline constexpr int original_code_count = 6;

std::string_view step_code_name(step_code code);

struct wrong_step {
  step_code written, read;
  bool operator==(const wrong_step&) const = default;
};

struct chain {
  std::array<wrong_step, 2> steps{};
  int length = 0;  // 0: the text is as it was written
  bool operator==(const chain&) const = default;
};

// "utf-8 read as cp1251, then saved as utf-8"; for two steps "koi8-r read
// as cp1251, saved as utf-8 and read as latin-1, then saved as utf-8".
std::string chain_name(const chain& found, std::string_view saved_as);

struct undone_text {
  std::u32string text;
  // Characters a step could not give back (a replacement character on the
  // way, or one the code it was read as cannot hold).
  std::size_t lost = 0;
};

// The text before `found`, from the characters it left. Gives up, with
// `lost` past `give_up_after`, once that many are lost.
undone_text undo_chain(const chain& found, std::u32string_view text, std::size_t give_up_after = SIZE_MAX);
// The characters `found` makes of `original`.
undone_text redo_chain(const chain& found, std::u32string_view original);

}  // namespace encsniff
