#include "reformatter/core/echo_slicer.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

namespace {

constexpr std::size_t part_number_digits = 3;

// The name up to and including the first "." of its last path component,
// or the name and a "." when that component has none.
std::string part_base_of(std::string_view file_name) {
  const std::size_t last_separator = file_name.find_last_of("\\:");
  const std::size_t component = last_separator == std::string_view::npos ? 0 : last_separator + 1;
  const std::size_t dot = file_name.find('.', component);
  if (dot == std::string_view::npos) return std::string(file_name) + '.';
  return std::string(file_name.substr(0, dot + 1));
}

std::string part_name(const std::string& base, unsigned number) {
  char digits[part_number_digits + 1];
  std::snprintf(digits, sizeof digits, "%03u", number);
  return base + digits;
}

// LETTER.000 (or letter.001) would be its own first (or second) part and be
// overwritten by it.
bool is_part_name(std::string_view file_name, const std::string& base) {
  const std::string_view rest = file_name.substr(std::min(base.size(), file_name.size()));
  return rest.size() == part_number_digits &&
         std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class refusal { name_is_a_part, names_too_long };

// The same box, in the same place, as the other refusals of the program.
[[noreturn]] void refuse(refusal why) {
  constexpr int left = 25, top = 7, right = 54, bottom = 15, saved_bottom = 16, spare_page = 1;
  constexpr std::size_t row_bytes = (right - left + 1) * 2;
  const bool part = why == refusal::name_is_a_part;
  const std::string_view lines[] = {
      " ╔══════════════════════════╗"_cp866,
      " ║  Нарезка не сделать:     ║"_cp866,
      part ? " ║  файл назван так же, как ║"_cp866 : " ║  имена частей длиннее 79 ║"_cp866,
      part ? " ║  одна из частей (.000 -  ║"_cp866 : " ║  знаков.                 ║"_cp866,
      part ? " ║  .999) и был бы затерт.  ║"_cp866 : " ║                          ║"_cp866,
      " ║                          ║"_cp866,
      " ║  Файл не тронут.         ║"_cp866,
      " ║  Переименуйте его.       ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  for (int row = top; row <= saved_bottom; ++row)
    video::memory().copy(video::cell_offset(spare_page, left, row), video::cell_offset(0, left, row), row_bytes);
  console::window(left, top, right, bottom);
  console::text_background(4);
  console::text_color(14);
  console::clear_screen();
  for (const auto text : std::span(lines).first(std::size(lines) - 1)) console::write_line(text);
  console::write(lines[std::size(lines) - 1]);
  console::window(1, 1, video::columns, video::rows);
  console::text_background(3);
  console::text_color(1);
  if (keyboard::read_key() == 0) keyboard::read_key();
  for (int row = top; row <= saved_bottom; ++row)
    video::memory().copy(video::cell_offset(0, left, row), video::cell_offset(spare_page, left, row), row_bytes);
  platform::runtime_error(text_job::backup_refused);
}

}  // namespace

echo_slicer::echo_slicer() {
  locate_file();
  const std::string& file_name = state().file_name;
  const std::string base = part_base_of(file_name);
  if (base.size() + part_number_digits > max_name_length) refuse(refusal::names_too_long);
  if (is_part_name(file_name, base)) refuse(refusal::name_is_a_part);
  source.open_read(file_name);
}

void echo_slicer::run() {
  // The Cyrillic capital Н has the code of the soft line break of echo
  // mail, 0x8D; the Latin H looks the same and travels safely.
  constexpr char cyrillic_en = "Н"_cp866[0], latin_h = 'H';
  const std::string& file_name = state().file_name;
  const std::string base = part_base_of(file_name);
  unsigned part_count = 0;
  unsigned part_size = 0;
  chars_done = 0;
  // A private letter's parts stay as private as the letter.
  target.create_like(part_name(base, part_count), file_name);
  while (!source.eof()) {
    source.read_line(line);
    std::replace(line.begin(), line.end(), cyrillic_en, latin_h);
    target.write_line(line);
    const bool part_full = (part_size > soft_limit && line.empty()) || part_size > hard_limit;
    if (part_full && part_count < last_part) {
      target.close();
      ++part_count;
      target.create_like(part_name(base, part_count), file_name);
      part_size = 0;
    }
    // The line that closed a part counts into the next one.
    chars_done += line.size();
    part_size += line.size();
    show_progress();
  }
}

}  // namespace reformatter
