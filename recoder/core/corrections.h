// The editorial corrections, one row each in the editorial menu's order:
// the menu's entry and hint and the command line's name. Every count of
// corrections is this table's; what each one does is run_edit_operation's.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace recoder {

enum edit_operation : int {
  insert_one_space = 1,
  insert_two_spaces,
  insert_tab,
  remove_leading_space,
  remove_trailing_space,
  remove_leading_tab,
  squeeze_two_spaces,
  squeeze_three_spaces,
  glue_lines,
  remove_hyphens,
};

struct correction_info {
  edit_operation op;
  std::string_view batch_name;  // recoder -e's
  std::string_view entry;       // the menu's, correction_entry_width characters
  std::string_view hint;
  std::string_view english;  // the entry's sense, for a locale without Russian letters
};

// Entry n - 1 is correction n.
inline constexpr auto corrections = std::to_array<correction_info>({
    {insert_one_space, "indent-space", "Вставить 1 ведущий пpобел      "_cp866,
     " Вставить 1 пpобел в начало непустых стpок"_cp866, "insert 1 leading blank"},
    {insert_two_spaces, "indent-2-spaces", "Вставить 2 ведущих пpобела     "_cp866,
     " Вставить 2 пpобела в начало непустых стpок"_cp866, "insert 2 leading blanks"},
    {insert_tab, "indent-tab", "Вставить ведущyю табуляцию     "_cp866,
     " Вставить табуляцию в начало непустых стpок"_cp866, "insert a leading tab"},
    {remove_leading_space, "unindent-space", "Убpать 1 ведущий пpобел        "_cp866,
     " Убpать пpобел из пеpвой позиции стpоки"_cp866, "remove 1 leading blank"},
    {remove_trailing_space, "trim-space", "Убpать пpобел в конце стpоки   "_cp866,
     " Убpать пpобел из последней позиции стpоки"_cp866, "remove a blank at the line end"},
    {remove_leading_tab, "unindent-tab", "Убpать ведущую табуляцию       "_cp866,
     " Убpать табуляцию из пеpвой позиции стpоки"_cp866, "remove a leading tab"},
    {squeeze_two_spaces, "squeeze-2-spaces", "Уплотнить 2 пpобела в один     "_cp866,
     " Склеить два пpобела между словами в один"_cp866, "squeeze 2 blanks into one"},
    {squeeze_three_spaces, "squeeze-3-spaces", "Уплотнить 3 пpобела в один     "_cp866,
     " Склеить тpи пpобела между словами в один"_cp866, "squeeze 3 blanks into one"},
    {glue_lines, "glue", "Склеить стpоки внутpи абзаца   "_cp866,
     "Началом абзаца считаются: пpобел, табуляция, 2 пеpевода стpоки подpяд"_cp866, "glue the lines of a paragraph"},
    {remove_hyphens, "dehyphen", "Убpать пеpеносы, склеить стpоки"_cp866,
     "Пеpед удалением пеpеносов pекомендуется убpать хвостовые пpобелы"_cp866, "remove hyphens, glue the lines"},
});

inline constexpr int first_edit_op = 1;
inline constexpr int last_edit_op = static_cast<int>(corrections.size());

inline constexpr std::size_t correction_entry_width = 31;
static_assert(std::ranges::all_of(corrections, [](const correction_info& row) {
  return row.entry.size() == correction_entry_width && &corrections[static_cast<std::size_t>(row.op - 1)] == &row;
}));

// The row of correction `op`, which must be one.
constexpr const correction_info& correction_of(int op) { return corrections.at(static_cast<std::size_t>(op - 1)); }

}  // namespace recoder
