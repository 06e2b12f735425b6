// The character sets a Russian user's terminal may speak: UTF-8, KOI8-R,
// CP1251, CP866 (IBM866) and ISO 8859-5. CP866 text is shown in the set the
// locale names; a glyph the set lacks is shown as its nearest look-alike,
// and nothing the set cannot show is ever sent as a raw byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace terminal_charset {

enum class charset : std::uint8_t { utf8, koi8_r, cp1251, cp866, iso8859_5 };

// The set a locale's codeset name stands for, as nl_langinfo(CODESET) gives
// it ("KOI8-R", "CP1251", "IBM866", ...; case, "-" and "_" do not count);
// nothing for a set not served here.
std::optional<charset> from_codeset(std::string_view codeset);

// The set of the user's locale settings (LC_ALL, LC_CTYPE, LANG); UTF-8
// when they name no installed locale or a set not served here. Read once,
// at the first call, by putting the program's own LC_CTYPE back at once
// after a look at the user's, so the first call comes before any thread
// that depends on the locale is started.
charset of_user_locale();

// The byte of an 8-bit set that shows `c`; nothing when the set has no
// printable byte for it (and always nothing for UTF-8, which has them all).
std::optional<std::uint8_t> byte_of(charset set, char32_t c);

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
char32_t look_alike(charset set, char32_t c);

// CP866 text as a terminal of `set` shows it: every printable byte as its
// glyph or look-alike, control bytes (line ends, tabs) left to act.
std::string from_cp866(charset set, std::string_view cp866_text);

}  // namespace terminal_charset
