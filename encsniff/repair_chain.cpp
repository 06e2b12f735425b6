/*
 * Wrong conversions are replayed or undone here one step at a time, by writing characters out as
 * bytes in one code and reading those bytes as another. Undoing walks the chain from its last step
 * to its first with the two codes exchanged; redoing walks it forwards. Both pass the text between
 * two buffers and add up the lost characters over all steps. The code tables are built once, at
 * first use, and shared by every call.
 */
#include "encsniff/repair_chain.h"

#include <vector>

#include "encsniff/registry.h"
#include "encsniff/text_code.h"

namespace encsniff {

namespace {

// Windows-1252's 80 to 9F; the five bytes it leaves undefined read as the
// C1 controls of the same value, as Latin-1 reads them all.
constexpr std::array<char16_t, 32> cp1252_controls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

character_table latin_characters(bool windows) {
  character_table characters{};
  // Latin-1 gives each byte the character of the same number, so only 0x80 to 0x9F need replacing
  // for Windows: 0x80 becomes U+20AC.
  for (int byte = 0; byte < 256; ++byte) characters[byte] = static_cast<char16_t>(byte);
  if (windows)
    for (int byte = 0x80; byte < 0xA0; ++byte) characters[byte] = cp1252_controls[byte - 0x80];
  return characters;
}

// The entries must stand in the order of step_code, whose value is the index code_of uses.
struct step_codes {
  std::array<text_code, step_code_count> codes = {
      text_code::utf8(),
      text_code_of(cp1251_index),
      text_code_of(koi8r_index),
      text_code_of(cp866_index),
      text_code_of(iso8859_5_index),
      text_code_of(mac_index),
      text_code(latin_characters(false)),
      text_code(latin_characters(true)),
  };
};

const text_code& code_of(step_code code) {
  static const step_codes all;
  return all.codes[static_cast<int>(code)];
}

// Characters written in `from` and read as `to`; lost characters add to `lost`.
void pass_through(std::u32string_view text, step_code from, step_code to, std::u32string& out, std::size_t& lost,
                  std::size_t give_up_after) {
  std::vector<std::uint8_t> bytes;
  // Three bytes are the most UTF-8 needs for a character up to U+FFFF.
  bytes.reserve(text.size() * 3);
  code_of(from).write(text, bytes, lost, give_up_after);
  // After a first step `out` still holds the older text the caller swapped into it. Giving up
  // leaves it empty, so callers must look at `lost` before they use the text.
  out.clear();
  if (lost <= give_up_after) code_of(to).read(bytes, out, lost);
}

}  // namespace

std::string_view step_code_name(step_code code) {
  static constexpr std::array<std::string_view, step_code_count> names = {"utf-8",     "cp1251", "koi8-r",  "cp866",
                                                                          "iso8859-5", "mac",    "latin-1", "cp1252"};
  return names[static_cast<int>(code)];
}

std::string chain_name(const chain& found, std::string_view saved_as) {
  std::string name;
  for (int step = 0; step < found.length; ++step) {
    const wrong_step& s = found.steps[static_cast<std::size_t>(step)];
    if (step > 0) name += ", saved as ";
    // From the second step on, the code written is also the one the step before was saved in,
    // hence the different joining words.
    name += step_code_name(s.written);
    name += step > 0 ? " and read as " : " read as ";
    name += step_code_name(s.read);
  }
  name += ", then saved as ";
  name += saved_as;
  return name;
}

undone_text undo_chain(const chain& found, std::u32string_view text, std::size_t give_up_after) {
  undone_text result{std::u32string(text), 0};
  std::u32string next;
  // For A read as B, then C read as D, the text is written in D and read as C, then written in B
  // and read as A. The limit applies to the losses of both steps together.
  for (int step = found.length - 1; step >= 0 && result.lost <= give_up_after; --step) {
    const wrong_step& s = found.steps[static_cast<std::size_t>(step)];
    pass_through(result.text, s.read, s.written, next, result.lost, give_up_after);
    result.text.swap(next);
  }
  return result;
}

undone_text redo_chain(const chain& found, std::u32string_view original) {
  undone_text result{std::u32string(original), 0};
  std::u32string next;
  for (int step = 0; step < found.length; ++step) {
    const wrong_step& s = found.steps[static_cast<std::size_t>(step)];
    // With SIZE_MAX as the limit no loss stops the replay; losses are only counted.
    pass_through(result.text, s.written, s.read, next, result.lost, SIZE_MAX);
    result.text.swap(next);
  }
  return result;
}

}  // namespace encsniff
