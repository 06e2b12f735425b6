// The encodings a Russian text comes in, as the viewer reads them: UTF-8
// and the five code pages of one byte a character. Each byte of the lower
// half is ASCII, its control bytes shown as the PC's glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace viewer {

enum class text_encoding : std::uint8_t { utf8, cp866, cp1251, koi8r, iso8859_5, mac };

// The order F8 goes round them in.
inline constexpr std::array<text_encoding, 6> encodings_in_turn = {text_encoding::utf8,      text_encoding::cp866,
                                                                   text_encoding::cp1251,    text_encoding::koi8r,
                                                                   text_encoding::iso8859_5, text_encoding::mac};

std::string_view name_of(text_encoding encoding);
text_encoding next_in_turn(text_encoding encoding);
// The encoding a user's name stands for: its own name or a usual other
// ("utf8", "866", "ibm866", "windows-1251", "koi8r", "iso-8859-5",
// "maccyrillic"), case, hyphens, underscores and blanks aside.
std::optional<text_encoding> encoding_named(std::string_view name);

inline constexpr char32_t replacement_character = 0xFFFD;

struct decoded {
  char32_t character;
  int length;  // bytes; 0 when [at, end) holds only the start of a sequence
};

// The character at `at`: a byte that starts no character of the encoding
// is one U+FFFD.
decoded decode(text_encoding encoding, const std::uint8_t* at, const std::uint8_t* end);
inline bool single_byte(text_encoding encoding) { return encoding != text_encoding::utf8; }

// `c` as the bytes of the encoding; nothing when it has none for it.
std::optional<std::string> encoded(text_encoding encoding, char32_t c);

}  // namespace viewer
