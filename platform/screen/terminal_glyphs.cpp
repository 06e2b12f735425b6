/*
 * Works out, once for a given charset, how curses should show each byte of CP866 text. The
 * constructor fills the table through glyph_for, which tries the character itself first, then a
 * curses drawing character, and a look-alike last. The ACS_ values are set when curses starts, so
 * the table has to be built after that.
 */
#include "platform/screen/internal/terminal_glyphs.h"

#include <curses.h>

#include "platform/runtime/cp866.h"

namespace platform {

namespace {

using terminal_charset::drawing;

// The line-drawing character for a frame piece or a shade; curses has set
// it to the terminal's own or to an ASCII stand-in.
chtype line_drawing_of(drawing d) {
  switch (d) {
    case drawing::horizontal: return ACS_HLINE;
    case drawing::vertical: return ACS_VLINE;
    case drawing::down_right: return ACS_ULCORNER;
    case drawing::down_left: return ACS_URCORNER;
    case drawing::up_right: return ACS_LLCORNER;
    case drawing::up_left: return ACS_LRCORNER;
    case drawing::vertical_right: return ACS_LTEE;
    case drawing::vertical_left: return ACS_RTEE;
    case drawing::down_horizontal: return ACS_TTEE;
    case drawing::up_horizontal: return ACS_BTEE;
    case drawing::cross: return ACS_PLUS;
    case drawing::shade: return ACS_CKBOARD;
    case drawing::block:
    case drawing::none: break;
  }
  // Zero tells glyph_for that there is no line character, so it goes on to the look-alike.
  return 0;
}

terminal_glyphs::glyph glyph_for(const terminal_charset::charset& set, std::uint8_t byte) {
  const char32_t c = cp866::to_unicode(byte);
  if (byte == 0) return {};
  if (set.is_utf8() || set.byte_of(c))
    return {static_cast<wchar_t>(c), 0, false};
  const drawing d = terminal_charset::drawing_of(c);
  if (d == drawing::block) return {L' ', 0, true};
  // The attributes must travel with the character: a terminal's own horizontal line can be 'q'
  // plus A_ALTCHARSET, and would show as a plain q without it.
  if (const chtype line = line_drawing_of(d); line != 0)
    return {static_cast<wchar_t>(line & A_CHARTEXT), static_cast<unsigned>(line & A_ATTRIBUTES), false};
  return {static_cast<wchar_t>(terminal_charset::look_alike(set, c)), 0, false};
}

}  // namespace

terminal_glyphs::terminal_glyphs(const terminal_charset::charset& set) {
  for (std::size_t b = 0; b < glyphs_.size(); ++b) glyphs_[b] = glyph_for(set, static_cast<std::uint8_t>(b));
}

}  // namespace platform
