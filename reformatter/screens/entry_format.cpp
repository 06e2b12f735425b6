/*
 * Turns directory entries into the fixed-width texts of the file dialog: a list cell, the path
 * field and the details field. Names are split at a dot and padded into columns, and sizes climb
 * to larger units until they fit, so that a new text covers the one drawn before it.
 */
#include "reformatter/screens/internal/entry_format.h"

#include <array>
#include <cstdio>

#include "platform/dos/host_access.h"

namespace reformatter {

namespace {

struct name_parts {
  std::string_view name;
  std::string_view extension;
};

// The first dot splits, so "A.B.C" gives "A" and "B.C". A leading dot does not split, which keeps
// "." and ".." whole.
name_parts split_name(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

std::string padded(std::string_view text, std::size_t keep, std::size_t width) {
  std::string out{text.substr(0, keep)};
  out.resize(width, ' ');
  return out;
}

std::string right_aligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string month_name(int month) {
  static constexpr std::array<const char*, 12> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The packed month field can hold 0 or 13 to 15, which would index outside the table.
  return month >= 1 && month <= 12 ? names[month - 1] : "???";
}

std::string time_stamp(std::uint32_t packed) {
  const dos::change_stamp stamp = dos::unpacked_stamp(packed);
  char text[24];
  std::snprintf(text, sizeof text, "%4d-%s-%02d%3d:%02d", stamp.day, month_name(stamp.month).c_str(), stamp.year % 100,
                stamp.hour, stamp.minute);
  return text;
}

}  // namespace

std::string list_cell(std::string_view name) {
  const auto parts = split_name(name);
  return padded(parts.name, 8, 9) + padded(parts.extension, 3, 3);
}

std::string path_line(std::string_view full_path) {
  if (full_path.size() <= entry_line_width) return padded(full_path, entry_line_width, entry_line_width);
  // "C:\" and "..." lead; the rest of the field takes the path's end, from a
  // separator where there is one, so that the entry's own name stays whole.
  std::string out{full_path.substr(0, 3)};
  out += "...";
  // Six characters are already used, so a 42-column field leaves room for the last 36 of the path.
  std::string_view tail = full_path.substr(full_path.size() - (entry_line_width - out.size()));
  if (const auto separator = tail.find('\\'); separator != std::string_view::npos)
    tail.remove_prefix(separator);
  return padded(out += tail, entry_line_width, entry_line_width);
}

// Counts round up, so 1500 bytes from unit 1 show as "2k" and one byte never shows as zero. The
// last unit, E, is accepted at any width; its shift of 60 still fits 64 bits.
std::string size_field(std::uint64_t bytes, std::size_t width, int unit) {
  static constexpr std::string_view unit_letters = " kMGTPE";
  for (;; ++unit) {
    const std::uint64_t scale = std::uint64_t{1} << (10 * unit);
    const std::uint64_t count = bytes / scale + (bytes % scale != 0);
    std::string text = std::to_string(count);
    if (unit > 0) text += unit_letters[unit];
    if (text.size() <= width || unit + 1 == static_cast<int>(unit_letters.size()))
      return right_aligned(text, width);
  }
}

std::string details_line(const dir_entry& entry) {
  const auto parts = split_name(entry.name);
  // The columns add up to 13 for the name, 12 for the size or directory mark and 17 for the stamp,
  // 42 in all.
  std::string line = padded(parts.name, 8, 9) + padded(parts.extension, 3, 4);
  if (entry.is_directory())
    line += " DIR<DIR>   ";
  else
    line += size_field(entry.size, 4, 1) + size_field(entry.size, 8, 0);
  return line + time_stamp(entry.time);
}

}  // namespace reformatter
