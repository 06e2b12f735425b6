/*
 * Rewrites a text in Latin letters by table lookup, or hands it with two byte maps to
 * convert_code_page. The table is built at compile time and holds, for each of the 256 byte
 * values, one to three characters and their count. A CP866 text is looked up a byte at a time, a
 * UTF-8 text a decoded unit at a time; both run inside for_each_source_block, whose callback fills
 * the output for one block.
 */
#include "reformatter/core/koi_converter.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "reformatter/core/internal/char_pass.h"
#include "reformatter/core/internal/utf8_text.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

namespace {

// No zero ends the text: SCH takes all three characters, so only `length` tells where a form
// stops.
struct latin_form {
  char text[3];
  std::uint8_t length;
};

constexpr latin_form form_of(std::string_view latin) {
  latin_form form{};
  for (std::size_t i = 0; i < latin.size(); ++i) form.text[i] = latin[i];
  form.length = static_cast<std::uint8_t>(latin.size());
  return form;
}

constexpr latin_form small_form(latin_form form) {
  for (std::size_t i = 0; i < form.length; ++i)
    if (form.text[i] >= 'A' && form.text[i] <= 'Z') form.text[i] = static_cast<char>(form.text[i] - 'A' + 'a');
  return form;
}

// The capitals in alphabet order; the small letters are their lower case.
// Both signs become an apostrophe.
constexpr std::array<std::string_view, 32> capital_latin = {
    "A", "B", "V", "G", "D", "E", "ZH", "Z", "I", "J", "K", "L", "M", "N", "O", "P",
    "R", "S", "T", "U", "F", "H", "TS", "CH", "SH", "SCH", "'", "Y", "'", "E", "YU", "YA"};

constexpr std::array<latin_form, 256> build_latin_table() {
  std::array<latin_form, 256> table{};
  // Each byte starts as its own form, so digits, line ends and frame characters pass unchanged
  // unless a letter below replaces them.
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = {{static_cast<char>(b)}, 1};
  const auto at = [&](char letter) -> latin_form& { return table[static_cast<std::uint8_t>(letter)]; };
  for (std::size_t i = 0; i < capital_latin.size(); ++i) {
    // A small letter stands 32 places after its capital in alphabet_order: entry 25 gets SCH and
    // entry 57 gets sch.
    at(code_pages::alphabet_order[i]) = form_of(capital_latin[i]);
    at(code_pages::alphabet_order[i + 32]) = small_form(form_of(capital_latin[i]));
  }
  // These two are not among the 32 letters of the list and need entries of their own.
  at("Ё"_cp866[0]) = form_of("E");
  at("ё"_cp866[0]) = form_of("e");
  return table;
}

constexpr std::array<latin_form, 256> latin_table = build_latin_table();

}  // namespace

std::string_view koi_converter::latin_for(char c) {
  const latin_form& form = latin_table[static_cast<std::uint8_t>(c)];
  return {form.text, form.length};
}

void koi_converter::convert_file() { convert_code_page(*this, koi_to_dos_map, dos_to_koi_map); }

// A UTF-8 text's Cyrillic letters become their Latin forms and every other
// character is written as it came.
void koi_converter::transliterate_utf8() {
  // One decoder serves all blocks, since it carries a character cut at the end of one block into
  // the next.
  utf8_decoder decoder;
  std::u32string latin;
  for_each_source_block(*this, [&](std::string_view block, bool last, std::string& out) {
    latin.clear();
    for (const text_units::unit u : decoder.decode(block, last)) {
      const latin_form* form = u < 0x100 ? &latin_table[u] : nullptr;
      // A unit that is its own form is pushed as it is: appending it as a char could sign-extend
      // values from 0x80 up. The forms that do get appended are plain ASCII.
      if (form && (form->length > 1 || form->text[0] != static_cast<char>(u)))
        latin.append(form->text, form->text + form->length);
      else
        latin.push_back(u);
    }
    append_utf8(latin, out);
  });
  state().stray_bytes = decoder.stray_bytes();
}

void koi_converter::transliterate() {
  if (source.encoding() == text_encoding::utf8) return transliterate_utf8();
  for_each_source_block(*this, [](std::string_view block, bool, std::string& out) {
    // Every form is copied whole and the end moved by its length.
    out.resize(block.size() * sizeof(latin_form::text));
    char* end = out.data();
    for (const char c : block) {
      const latin_form& form = latin_table[static_cast<std::uint8_t>(c)];
      // Three bytes are copied even for a shorter form, and the next copy overwrites the surplus.
      // The copy for the last of n bytes starts at 3(n-1) at most, so it stays within the 3n
      // reserved. For "Щи" the copies go to 0 and 3, the end is 4, and the resize below cuts 6
      // bytes to 4.
      std::memcpy(end, form.text, sizeof form.text);
      end += form.length;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
  });
}

}  // namespace reformatter
