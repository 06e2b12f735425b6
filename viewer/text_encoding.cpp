/*
 * Turns bytes of a text into Unicode characters and back for UTF-8 and five one-byte code pages,
 * and matches encodings with their names. Decoding branches first on UTF-8, which has its own
 * checked decoder; the code pages share one set of tables, built on first use. Encoding to a code
 * page runs the decoder backwards by search, so both directions follow the same tables.
 */
#include "viewer/text_encoding.h"

#include <cctype>

#include "platform/runtime/code_page_characters.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/cyrillic_letters.h"

namespace viewer {

namespace {

struct known_name {
  std::string_view name;  // upper case, without separators
  text_encoding encoding;
};

// Keys must be stored as encoding_named leaves its input, upper case and with separators dropped,
// or they can never match: "iso-8859-5" is looked up as "ISO88595".
constexpr known_name known_names[] = {
    {"UTF8", text_encoding::utf8},          {"CP866", text_encoding::cp866},        {"866", text_encoding::cp866},
    {"IBM866", text_encoding::cp866},       {"DOS", text_encoding::cp866},          {"CP1251", text_encoding::cp1251},
    {"1251", text_encoding::cp1251},        {"WINDOWS1251", text_encoding::cp1251}, {"WIN", text_encoding::cp1251},
    {"KOI8R", text_encoding::koi8r},        {"KOI8", text_encoding::koi8r},         {"KOI", text_encoding::koi8r},
    {"ISO88595", text_encoding::iso8859_5}, {"ISO", text_encoding::iso8859_5},      {"MAC", text_encoding::mac},
    {"MACCYRILLIC", text_encoding::mac},    {"XMACCYRILLIC", text_encoding::mac},
};

// The viewer's code pages are the guess's, in the guess's order.
static_assert(static_cast<int>(text_encoding::mac) - static_cast<int>(text_encoding::cp866) == text_guess::mac_index);

// Not for utf8, which stands before cp866 in the enum: the unsigned subtraction would wrap to an
// index far outside the tables.
const text_guess::character_table& characters_of(text_encoding encoding) {
  static const auto tables = [] {
    std::array<text_guess::character_table, text_guess::guess_candidate_count> all{};
    for (int page = 0; page < text_guess::guess_candidate_count; ++page)
      all[static_cast<std::size_t>(page)] = text_guess::code_page_characters(page);
    return all;
  }();
  return tables[static_cast<std::size_t>(encoding) - static_cast<std::size_t>(text_encoding::cp866)];
}

// The guess's tables give a byte its code page leaves unused the C1
// control of its value; no text means one, so it shows as unreadable.
bool c1_control(char32_t c) { return c >= 0x80 && c <= 0x9F; }

char32_t lower_half(std::uint8_t byte) { return byte < 0x20 || byte == 0x7F ? cp866::to_unicode(byte) : byte; }

bool continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Needs at least one byte at `at`. A malformed sequence uses up only its lead byte, so decoding
// resumes at the very next byte and a valid character there is not lost.
decoded decode_utf8(const std::uint8_t* at, const std::uint8_t* end) {
  const std::uint8_t lead = *at;
  if (lead < 0x80) return {lower_half(lead), 1};
  int length = 0;
  // The second byte's range rules out overlong forms, surrogates and code
  // points past U+10FFFF.
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {replacement_character, 1};
  }
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For D0 96,
  // 0x10 shifted by six and joined with 0x16 gives U+0416.
  char32_t c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // Length 0 is given only when the bytes present all fit, so the caller can read more and try
    // again; a wrong byte before the end is already reported as malformed.
    if (at + i == end) return {0, 0};
    const std::uint8_t next = at[i];
    const bool fits = i == 1 ? next >= low && next <= high : continuation(next);
    if (!fits) return {replacement_character, 1};
    c = c << 6 | (next & 0x3F);
  }
  return {c, length};
}

}  // namespace

std::string_view name_of(text_encoding encoding) {
  switch (encoding) {
    case text_encoding::utf8: return "UTF-8";
    case text_encoding::cp866: return "CP866";
    case text_encoding::cp1251: return "CP1251";
    case text_encoding::koi8r: return "KOI8-R";
    case text_encoding::iso8859_5: return "ISO 8859-5";
    case text_encoding::mac: return "Mac";
  }
  return {};
}

// The remainder takes the last entry back to the first: mac at index 5 gives 6 % 6 = 0, utf8.
text_encoding next_in_turn(text_encoding encoding) {
  for (std::size_t i = 0; i < encodings_in_turn.size(); ++i)
    if (encodings_in_turn[i] == encoding) return encodings_in_turn[(i + 1) % encodings_in_turn.size()];
  return encodings_in_turn.front();
}

std::optional<text_encoding> encoding_named(std::string_view name) {
  std::string key;
  // The cast matters because toupper is undefined for negative values, which bytes from 0x80 up
  // have where char is signed.
  for (const char c : name)
    if (c != '-' && c != '_' && c != ' ') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& known : known_names)
    if (known.name == key) return known.encoding;
  return std::nullopt;
}

decoded decode(text_encoding encoding, const std::uint8_t* at, const std::uint8_t* end) {
  if (encoding == text_encoding::utf8) return decode_utf8(at, end);
  const std::uint8_t byte = *at;
  if (byte < 0x80) return {lower_half(byte), 1};
  const char32_t c = characters_of(encoding)[byte];
  return {c1_control(c) ? replacement_character : c, 1};
}

std::optional<std::string> encoded(text_encoding encoding, char32_t c) {
  std::string bytes;
  if (encoding == text_encoding::utf8) {
    cp866::append_utf8(bytes, c);
    return bytes;
  }
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  // Tries the upper half in order through decode, so the lowest matching byte wins: U+0416 in
  // CP866 is found at 0x86.
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const std::uint8_t code = static_cast<std::uint8_t>(byte);
    if (decode(encoding, &code, &code + 1).character == c) return std::string(1, static_cast<char>(byte));
  }
  return std::nullopt;
}

}  // namespace viewer
