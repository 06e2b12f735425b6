/*
 * Turns a text into screen cells, a line at a time. The constructor looks at the source's encoding
 * once and makes a UTF-8 reader or leaves the pointer null; next_line goes by that pointer, so a
 * read_as on the source must come before construction.
 */
#include "reformatter/core/shown_text.h"

#include <algorithm>
#include <array>

#include "reformatter/core/internal/utf8_text.h"

namespace reformatter {

namespace {

struct look_alike {
  char32_t code_point;
  char cell;
};

// Typographic marks a Russian text is full of, and the Ukrainian and
// Belarusian letters CP866 has no place for, sorted by code point.
constexpr std::array<look_alike, 25> look_alikes = {{
    {0x00A9, 'c'},
    {0x00AB, '"'},
    {0x00BB, '"'},
    {0x0406, 'I'},
    {0x0456, 'i'},
    {0x0490, static_cast<char>(0x83)},
    {0x0491, static_cast<char>(0xA3)},
    {0x2002, ' '},
    {0x2003, ' '},
    {0x2009, ' '},
    {0x2010, '-'},
    {0x2011, '-'},
    {0x2012, '-'},
    {0x2013, '-'},
    {0x2014, '-'},
    {0x2015, '-'},
    {0x2018, '\''},
    {0x2019, '\''},
    {0x201A, ','},
    {0x201C, '"'},
    {0x201D, '"'},
    {0x201E, '"'},
    {0x2026, '.'},
    {0x20AC, 'E'},
    {0x2212, '-'},
}};

}  // namespace

char cell_for(char32_t unit) {
  // Such a unit is a cell already, not a code point; table entries like 0x00AB are reached only
  // through value_of.
  if (unit < 0x100) return static_cast<char>(unit);
  if (text_units::kind_of(unit) == text_units::stray_byte) return '?';
  const char32_t c = text_units::value_of(unit);
  // The search gives the first entry not below c, hence the test for equality: 0x2016 lands on
  // 0x2018 and must become '?'.
  const auto found = std::lower_bound(look_alikes.begin(), look_alikes.end(), c,
                                      [](const look_alike& l, char32_t v) { return l.code_point < v; });
  return found != look_alikes.end() && found->code_point == c ? found->cell : '?';
}

shown_text::shown_text(text_file& source) : source_(source) {
  if (source.encoding() == text_encoding::utf8) utf8_ = std::make_unique<utf8_reader>(source);
}

// Defined here because unique_ptr needs the complete utf8_reader to delete it.
shown_text::~shown_text() = default;

std::string shown_text::next_line() {
  std::string cells;
  if (!utf8_) {
    if (!source_.eof()) source_.read_line(cells);
    return cells;
  }
  if (utf8_->eof()) return cells;
  utf8_->read_line(units_);
  cells.resize(units_.size());
  std::transform(units_.begin(), units_.end(), cells.begin(), cell_for);
  return cells;
}

}  // namespace reformatter
