#include "platform/screen/char_width.h"

#include <locale.h>
#include <wchar.h>

namespace video {

namespace {

// The C library's table, read in a UTF-8 locale of the calling thread only,
// so that the program's own locale and its other threads are untouched.
// Without such a locale every printable character is taken as one column.
int width_in_utf8_locale(char32_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) return 1;
  const locale_t own = uselocale(utf8);
  const int width = wcwidth(static_cast<wchar_t>(c));
  uselocale(own);
  return width;
}

}  // namespace

int char_width(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return -1;
  if (c < 0x300) return 1;
  // Russian text, the common case, needs no look-up.
  if (c >= 0x400 && c < 0x483) return 1;
  if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return -1;
  return width_in_utf8_locale(c);
}

}  // namespace video
