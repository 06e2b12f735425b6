/*
 * Holds the fixed table that ties each text operation's name to its menu page, position and
 * labels, and finds rows in it by name or by code. Callers receive views and pointers into this
 * one static table, so they stay valid for the whole run and can be compared by address.
 */
#include "reformatter/app/internal/text_operations.h"

#include <array>

#include "platform/runtime/command_line.h"
#include "platform/runtime/cp866.h"

namespace reformatter {

namespace {

// Page A rows must stay ahead of page B rows, because the lookup takes the first match:
// "add-empty" and "collapse-empty" occur on both pages. Page B has no row for position 9. The menu
// label is CP866, the last text plain ASCII.
constexpr std::array<text_operation, 19> operations{{
    {"split", true, 1, "Разбить на строки"_cp866, "split long lines"},
    {"reflow", true, 2, "Убрать переносы"_cp866, "reflow paragraphs, hyphens removed"},
    {"add-empty", true, 3, "Добавить пустые строки"_cp866, "add empty lines"},
    {"remove-empty", true, 4, "Убрать пустые строки"_cp866, "remove empty lines"},
    {"collapse-empty", true, 5, "Убр.двойные пуст.стр."_cp866, "collapse runs of empty lines"},
    {"koi-to-dos", true, 6, "КОИ -> ASCII"_cp866, "KOI8-R -> CP866"},
    {"iso-to-dos", true, 7, "ISO -> ASCII"_cp866, "ISO 8859-5 -> CP866"},
    {"win-to-dos", true, 8, "Win -> ASCII"_cp866, "Windows-1251 -> CP866"},
    {"html-to-text", true, 9, "HTML -> TXT"_cp866, "HTML -> text"},
    {"slice", true, 10, "Нарезка для ФИДО(эхи)"_cp866, "cut into parts for FidoNet echoes"},
    {"merge", false, 1, "Слить абзацы в строку"_cp866, "merge each paragraph into one line"},
    {"reflow-indented", false, 2, "Переформ.текст с отст."_cp866, "reflow a text with indented paragraphs"},
    {"collapse-empty", false, 3, "Убрать пустые строки"_cp866, "collapse runs of empty lines"},
    {"add-empty", false, 4, "Добавить пустые строки"_cp866, "add empty lines"},
    {"translit", false, 5, "Кирилицу -> латиницей"_cp866, "Cyrillic -> Latin letters"},
    {"dos-to-koi", false, 6, "ASCII -> КОИ"_cp866, "CP866 -> KOI8-R"},
    {"dos-to-iso", false, 7, "ASCII -> ISO"_cp866, "CP866 -> ISO 8859-5"},
    {"dos-to-win", false, 8, "ASCII -> Win"_cp866, "CP866 -> Windows-1251"},
    {"golded", false, 10, "Предобр.письма Golded"_cp866, "clean up a Golded letter"},
}};

}  // namespace

std::span<const text_operation> text_operations() { return operations; }

// Page letter and position without padding, so two or three characters: "A1", "B10".
std::string code_of(const text_operation& operation) {
  return (operation.page_a ? "A" : "B") + std::to_string(operation.position);
}

const text_operation* find_operation(std::string_view name_or_code) {
  // Names first: a shared name stands for its page A position.
  for (const auto& operation : operations)
    if (platform::same_choice(name_or_code, operation.name)) return &operation;
  // Codes reach the page B rows whose name is shared: "B3" matches no name and is found here,
  // while "collapse-empty" has already given A5. "B9" matches nothing and gives null.
  for (const auto& operation : operations)
    if (platform::same_choice(name_or_code, code_of(operation))) return &operation;
  return nullptr;
}

}  // namespace reformatter
