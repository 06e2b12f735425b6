// The character set of the user's locale, in which the screen is drawn,
// messages are written and host file names are spelled: UTF-8, or any set
// of one byte per character the C library converts (KOI8-R, CP1251, IBM866,
// ISO 8859-5, KOI8-U, ISO 8859-1, CP1252, ASCII for C and POSIX, ...). Each
// set is read from the C library once, into tables of 256 entries, so that
// nothing on a hot path calls the library. CP866 text is shown with a
// nearest look-alike for each glyph the set lacks, and nothing the set
// cannot show is ever sent as a raw byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace terminal_charset {

class charset {
 public:
  static const charset& utf8();

  // The set a locale's codeset name stands for, as nl_langinfo(CODESET)
  // gives it ("KOI8-R", "ISO-8859-1", "ANSI_X3.4-1968", ...); nothing when
  // the C library cannot convert it, or when a character of it may take
  // more than one byte and it is not UTF-8.
  static std::optional<charset> of_codeset(std::string_view codeset);

  bool is_utf8() const { return utf8_; }
  const std::string& codeset() const { return codeset_; }

  // The byte of an 8-bit set that shows `c`; nothing when the set has no
  // printable byte for it (and always nothing for UTF-8, which has them all).
  std::optional<std::uint8_t> byte_of(char32_t c) const;

  // Host text (a file name) read in this set as CP866: `fallback` for each
  // character the code page lacks and each byte the set does not decode.
  std::string to_cp866(std::string_view host_text, char fallback) const;
  // A CP866 name spelled in this set, character for character; nothing
  // when the set lacks one of them, since no look-alike may stand in a name.
  std::optional<std::string> spelling(std::string_view cp866_name) const;

 private:
  friend std::string from_cp866(const charset& set, std::string_view cp866_text);
  charset() = default;

  static constexpr std::int16_t none = -1;
  bool utf8_ = false;
  std::string codeset_;
  std::array<char32_t, 256> printable_{};         // each byte's character; 0 for a control or unused byte
  std::array<std::int16_t, 256> cp866_of_byte_{};  // host byte to CP866 byte, or none
  std::array<std::int16_t, 256> byte_of_cp866_{};  // CP866 byte to host byte, or none
  std::array<char, 256> shown_{};                  // CP866 byte to the byte that shows it or its look-alike
};

// The user's locale settings (LC_ALL, LC_CTYPE, LANG) as far as the
// character set goes: the codeset they name (empty when they name no
// installed locale) and the set served for it, nothing when there is none.
// Read once, at the first call, by putting the program's own LC_CTYPE back
// at once after a look at the user's, so the first call comes before any
// thread that depends on the locale is started.
struct locale_setting {
  std::string codeset;
  std::optional<charset> served;
};
const locale_setting& user_locale();

// The set of the user's text: the locale's when it is served, else UTF-8.
const charset& of_user_locale();

// What a glyph draws, for a terminal that can draw it by other means:
// the piece of a frame (single and double lines alike), a shade, a block.
enum class drawing : std::uint8_t {
  none,
  horizontal,
  vertical,
  down_right,       // ┌
  down_left,        // ┐
  up_right,         // └
  up_left,          // ┘
  vertical_right,   // ├
  vertical_left,    // ┤
  down_horizontal,  // ┬
  up_horizontal,    // ┴
  cross,
  shade,  // ░ ▒ ▓
  block,  // █ ▄ ▌ ▐ ▀
};
drawing drawing_of(char32_t c);

// The nearest character `set` can show in place of `c`: `c` itself when it
// can, else a look-alike letter or sign of the set, else ASCII ("+", "-",
// "|" for frames, "#" for blocks).
char32_t look_alike(const charset& set, char32_t c);

// CP866 text as a terminal of `set` shows it: every printable byte as its
// glyph or look-alike, control bytes (line ends, tabs) left to act.
std::string from_cp866(const charset& set, std::string_view cp866_text);

}  // namespace terminal_charset
