/*
 * Turns DOS search records into fixed 12-column list cells, and cells back into names and paths.
 * entry_of builds the display form and keeps the found name beside it; system_name prefers that
 * kept name and falls back to the display text for cells that have none. display_form brings a
 * remembered name into the same columns so that shows can compare the two, and listed_before gives
 * the list its order. The functions share no state, but they all rely on the same column layout.
 */
#include "recoder/file_manager/panel_entry.h"

#include <algorithm>

#include "recoder/file_manager/screen_toolkit.h"

namespace file_manager {

namespace {

// Cuts text that is too long and fills text that is too short, so the result is exactly width
// characters.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

char separator_of(std::uint8_t attr) {
  // Hidden is tested first: an entry that is both hidden and read-only gets the hidden mark.
  if (attr & dos::attribute::hidden) return hidden_mark;
  if (attr & dos::attribute::read_only) return read_only_mark;
  return ' ';
}

}  // namespace

std::string without_trailing_blanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  // Text of blanks alone, or empty text, finds no last character and gives an empty string.
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

panel_entry entry_of(const dos::search_record& found) {
  const auto dot = found.name.find('.');
  const std::string_view name(found.name);
  panel_entry entry;
  entry.directory = (found.attr & dos::attribute::directory) != 0;
  entry.dos_name = found.name;
  // Splits at the first dot: 8 name columns, 1 separator and 3 extension columns make 12. Without
  // a dot, npos as the length takes the whole name.
  entry.display = padded(name.substr(0, dot), 8) + separator_of(found.attr) +
                  padded(dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1), 3);
  if (!entry.directory)
    for (char& c : entry.display) lower_char(c);
  // Runs after the lowering, so "sys" becomes "Sys". A directory's capitals and a Cyrillic first
  // letter fall outside a to z and stay as they are.
  if ((found.attr & dos::attribute::system) && entry.display[0] >= 'a' && entry.display[0] <= 'z')
    entry.display[0] = static_cast<char>(entry.display[0] - 'a' + 'A');
  return entry;
}

panel_entry parent_cell() { return {padded("...", display_width), false, {}}; }

panel_entry drive_cell(char letter) { return {padded(std::string{letter, ':', '\\'}, display_width), true, {}}; }

std::string system_name(const panel_entry& entry) {
  // For a drive cell this gives "C:\" without the padding.
  return entry.dos_name.empty() ? without_trailing_blanks(entry.display) : entry.dos_name;
}

std::string picked_path(std::string_view cur_dir, const panel_entry& entry) {
  std::string path(cur_dir);
  // A root such as "C:\" already ends in a backslash, which would otherwise be doubled.
  if (!path.empty() && path.back() == '\\') path.pop_back();
  const std::string_view display(entry.display);
  // Index 8, the separator column, is skipped, so a hidden or read-only mark does not get into the
  // path.
  return path + "\\" + without_trailing_blanks(display.substr(0, 8)) + "." + std::string(display.substr(9, 3));
}

std::string display_form(std::string_view remembered) {
  std::string r(remembered);
  // Short names are filled up first, so that the loop below can read columns 12 down to 2 of any
  // name.
  if (r.size() <= display_width) r.resize(display_width + 1, ' ');
  std::string t = r.substr(0, display_width);
  // A dot from column 2 on parts name and extension; a one-letter name
  // ("A.B") has it in column 2.
  for (std::size_t column = display_width; column >= 2; --column) {
    // The search runs from the right, so the last dot within the 12 columns is the one that
    // counts.
    if (r[column - 1] != '.') continue;
    t.erase(column - 1, 1);
    // Moves the extension to column 10. In "MY.DIR" the dot is in column 3, so 9 + 1 - 3 = 7
    // blanks go in after "MY".
    if (column <= separator_column) t.insert(column - 1, separator_column + 1 - column, ' ');
    break;
  }
  t.resize(display_width, ' ');
  return t;
}

bool shows(std::string_view display, std::string_view form) {
  if (display.size() != form.size()) return false;
  for (std::size_t i = 0; i < display.size(); ++i) {
    // A mark is excused in column 9 of the display form alone; a mark character elsewhere must
    // match exactly.
    const bool mark = i + 1 == separator_column && (display[i] == read_only_mark || display[i] == hidden_mark);
    if (display[i] != form[i] && !(mark && form[i] == ' ')) return false;
  }
  return true;
}

bool listed_before(const panel_entry& a, const panel_entry& b) {
  if (a.directory != b.directory) return a.directory;
  return std::lexicographical_compare(a.display.begin(), a.display.end(), b.display.begin(), b.display.end(),
                                      [](char x, char y) {
                                        // Compared as unsigned bytes, Cyrillic letters from 0x80
                                        // up sort after Latin ones; with a signed char they would
                                        // come first.
                                        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                      });
}

}  // namespace file_manager
