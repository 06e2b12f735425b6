#include "reformatter/core/echo_slicer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/links.h"
#include "platform/dos/replace_file.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/internal/line_text.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

namespace {

void check(int dos_error) {
  if (dos_error != dos::error::none) platform::runtime_error(dos_error);
}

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

constexpr std::string_view part_name_box[] = {
    " ╔══════════════════════════╗"_cp866,
    " ║  Нарезка не сделать:     ║"_cp866,
    " ║  файл назван так же, как ║"_cp866,
    " ║  одна из частей (.000 -  ║"_cp866,
    " ║  .999) и был бы затерт.  ║"_cp866,
    " ║                          ║"_cp866,
    " ║  Файл не тронут.         ║"_cp866,
    " ║  Переименуйте его.       ║"_cp866,
    " ╚══════════════════════════╝"_cp866,
};

constexpr std::string_view long_names_box[] = {
    " ╔══════════════════════════╗"_cp866,
    " ║  Нарезка не сделать:     ║"_cp866,
    " ║  имена частей длиннее 79 ║"_cp866,
    " ║  знаков.                 ║"_cp866,
    " ║                          ║"_cp866,
    " ║                          ║"_cp866,
    " ║  Файл не тронут.         ║"_cp866,
    " ║  Переименуйте его.       ║"_cp866,
    " ╚══════════════════════════╝"_cp866,
};

}  // namespace

echo_slicer::echo_slicer() {
  locate_file();
  const std::string& file_name = real_file_name();
  const std::string base = part_base_of(file_name);
  if (base.size() + part_number_digits > max_name_length) refuse(long_names_box);
  if (is_part_name(file_name, base)) refuse(part_name_box);
  open_source(file_name);
}

template <class Text>
void echo_slicer::slice_text(Text& text) {
  auto& line = text.line;
  const std::string& file_name = real_file_name();
  const std::string base = part_base_of(file_name);
  unsigned part_count = 0;
  unsigned part_size = 0;
  chars_done = 0;
  auto& s = state();
  s.first_echo_part = part_name(base, part_count);
  // Every part waits under a temporary name until the last is written, so
  // that the parts appear all together or not at all.
  std::vector<std::unique_ptr<dos::replace_file>> parts;
  // A private letter's parts stay as private as the letter, and end their
  // lines as it does.
  const auto open_part = [&] {
    const std::string name = part_name(base, part_count);
    refuse_part_in_the_way(name);
    auto& part = *parts.emplace_back(std::make_unique<dos::replace_file>());
    dos::handle h = -1;
    const int error = part.begin_output(name, h, source.handle());
    if (h >= 0) target.write_to(h);
    check(error);
    target.end_lines_as(source.kind());
    s.echo_parts = part_count + 1;
  };
  const auto close_part = [&] {
    text.target.close();
    check(parts.back()->finish());
  };
  open_part();
  while (!text.source.eof()) {
    text.source.read_line(line);
    // The Cyrillic capital Н has the code of the soft line break of echo
    // mail, 0x8D; the Latin H looks the same and travels safely. A UTF-8
    // text has no such byte and keeps its characters whole.
    if constexpr (sizeof(typename Text::unit) == 1) std::replace(line.begin(), line.end(), "Н"_cp866[0], 'H');
    text.target.write_line(line);
    const bool part_full = (part_size > soft_limit && line.empty()) || part_size > hard_limit;
    if (part_full && part_count < last_part) {
      close_part();
      ++part_count;
      open_part();
      part_size = 0;
    }
    // The line that closed a part counts into the next one.
    chars_done += line.size();
    part_size += line.size();
    text.show_progress();
  }
  // The last part is closed here, not by the job's end, so that a failing
  // last write unwinds like every other failure.
  close_part();
  for (unsigned number = 0; number < parts.size(); ++number) {
    check(parts[number]->commit());
    s.echo_parts_made[part_name(base, number)] = file_name;
  }
}

// A part name that holds a file this run did not make for this letter (a
// user's memo.000, another letter's part) is not replaced.
void echo_slicer::refuse_part_in_the_way(const std::string& name) {
  dos::name_holds holds{};
  check(dos::what_name_holds(name, holds));
  // A link, a directory or a FIFO at the name stops the job as a file that
  // cannot be created does.
  if (holds == dos::name_holds::other) platform::runtime_error(dos::error::access_denied);
  auto& s = state();
  const auto made = s.echo_parts_made.find(name);
  if (holds == dos::name_holds::nothing || (made != s.echo_parts_made.end() && made->second == real_file_name()))
    return;
  s.part_in_the_way = name;
  static constexpr std::string_view lines[] = {
      " ╔══════════════════════════╗"_cp866, " ║  Нарезка не сделать:     ║"_cp866,
      " ║  файл с именем одной из  ║"_cp866, " ║  частей уже есть, и он   ║"_cp866,
      " ║  был бы затерт.          ║"_cp866, " ║                          ║"_cp866,
      " ║  Файлы не тронуты.       ║"_cp866, " ║  Уберите его.            ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  refuse(lines);
}

void echo_slicer::run() {
  on_lines(*this, [&](auto& text) { slice_text(text); });
}

}  // namespace reformatter
