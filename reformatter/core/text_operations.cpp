/*
 * Holds the table of menu positions, two pages of ten, and ties each to the function that carries
 * it out. A rewriting position builds a job on the heap, runs one of its methods and puts the
 * result in place before returning; the code-page conversions first turn away UTF-8 texts, and the
 * slicer starts and writes in its own way. The table is checked and split into runnable and idle
 * rows at compile time. Looking up by page and position reaches both kinds, looking up by name or
 * code only the runnable ones.
 */
#include "reformatter/core/text_operations.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string_view>

#include "platform/runtime/command_line.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/echo_slicer.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/iso_converter.h"
#include "reformatter/core/job_display.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"
#include "reformatter/core/win_converter.h"

namespace reformatter {

namespace {

// A job too big for the memory left stops the program before any file is
// touched.
template <class Job, class... Start>
std::unique_ptr<Job> make_job(Start... start) {
  // Only a lack of memory is translated here. A stop raised by the job's constructor, such as a
  // refused backup name, passes through with its own code.
  try {
    return std::make_unique<Job>(start...);
  } catch (const std::bad_alloc&) {
    platform::runtime_error(platform::heap_overflow);
  }
}

// The job's constructor locks the file and opens its new text beside it,
// the operation writes that, and finish_rewrite puts it under the file's
// name (the old text becoming the backup) before the menu is painted.
template <class Job, auto operation>
void rewrite_file() {
  // If the operation throws, the pointer destroys the job during unwinding, and a target still
  // open is discarded, so the file stays as it was.
  const auto job = make_job<Job>(text_job::init);
  ((*job).*operation)();
  // Putting the text in place can fail and throw. Left to the job's destructor, that exception
  // would have to leave unique_ptr's destructor, which is noexcept, and would end the program
  // through std::terminate.
  job->finish_rewrite();
}

constexpr std::string_view utf8_text_box[] = {
    " ╔══════════════════════════╗"_cp866, " ║  Текст записан в UTF-8,  ║"_cp866, " ║  а перекодировки знают   ║"_cp866,
    " ║  только ASCII-тексты.    ║"_cp866, " ║                          ║"_cp866, " ║  Текст не изменен,       ║"_cp866,
    " ║  его копия .BAK тоже.    ║"_cp866, " ║                          ║"_cp866, " ╚══════════════════════════╝"_cp866,
};

// A code-page conversion maps bytes and would garble every character of a
// UTF-8 text: such a text is left as it is, and its backup too, and a box
// says why until a key is pressed.
template <class Job>
void convert_cp866_text() {
  // The flag is assigned on every call, so a refusal from an earlier run does not linger. An
  // encoding forced on the command line decides before the file is looked at, and can thus let a
  // conversion through or hold it back.
  auto& s = state();
  s.conversion_refused = text_job::encoding_of_file() == text_encoding::utf8;
  if (!s.conversion_refused) return rewrite_file<Job, &Job::convert_file>();
  jobs_display().show_box(utf8_text_box);
  jobs_display().wait_for_key();
  // No job was built on this path, so nothing else tells the display that the work is over;
  // otherwise the job's destructor does it.
  jobs_display().job_ended();
}

// The slicer uses its default start, not text_job::init, so no rewrite is begun: there is nothing
// for finish_rewrite to put in place and no backup is made.
void slice_for_echo() {
  const auto job = make_job<echo_slicer>();
  job->run();
}

// Each name is a constant pointer to one instantiation, which lets the whole table be constexpr
// and lets several rows share a function.
constexpr auto split = rewrite_file<reflow_job, &reflow_job::split_lines>;
constexpr auto merge = rewrite_file<reflow_job, &reflow_job::merge_paragraphs>;
constexpr auto reflow = rewrite_file<reflow_job, &reflow_job::reflow_paragraphs>;
constexpr auto add_empty = rewrite_file<paragraph_spacer, &paragraph_spacer::run>;
constexpr auto remove_empty = rewrite_file<empty_line_filter, &empty_line_filter::remove_empty_lines>;
constexpr auto collapse_empty = rewrite_file<empty_line_filter, &empty_line_filter::collapse_empty_lines>;
constexpr auto transliterate = rewrite_file<koi_converter, &koi_converter::transliterate>;
// The converters read normal_mode themselves to know the direction.
constexpr auto koi = convert_cp866_text<koi_converter>;
constexpr auto iso = convert_cp866_text<iso_converter>;
constexpr auto win = convert_cp866_text<win_converter>;
// Goes straight to rewrite_file, as transliterate does, so a UTF-8 text is not turned away here.
constexpr auto html_to_text = rewrite_file<win_converter, &win_converter::html_to_text>;

constexpr auto rewrites = writes::text_and_backup;

// Page A, then page B, each in position order. Several positions share one
// operation.
constexpr std::array<text_operation, 2 * positions_per_page> catalogue{{
    {"split", true, 1, 2, "Разбить на строки"_cp866, "", split, rewrites, "split long lines"},
    {"reflow", true, 2, 3, "Убрать переносы"_cp866, "", reflow, rewrites, "reflow paragraphs, hyphens removed"},
    {"add-empty", true, 3, 0, "Добавить пустые строки"_cp866, "", add_empty, rewrites, "add empty lines"},
    {"remove-empty", true, 4, 1, "Убрать пустые строки"_cp866, "", remove_empty, rewrites, "remove empty lines"},
    {"collapse-empty", true, 5, 0, "Убр.двойные пуст.стр."_cp866, "", collapse_empty, rewrites,
     "collapse runs of empty lines"},
    {"koi-to-dos", true, 6, 1, "КОИ -> ASCII"_cp866, " (░▒▓╨╤╥)"_cp866, koi, rewrites, "KOI8-R -> CP866"},
    {"iso-to-dos", true, 7, 1, "ISO -> ASCII"_cp866, " (стў┴┬╫)"_cp866, iso, rewrites, "ISO 8859-5 -> CP866"},
    {"win-to-dos", true, 8, 1, "Win -> ASCII"_cp866, " (└┴┬рст)"_cp866, win, rewrites, "Windows-1251 -> CP866"},
    {"html-to-text", true, 9, 6, "HTML -> TXT"_cp866, "", html_to_text, rewrites, "HTML -> text"},
    {"slice", true, 10, 1, "Нарезка для ФИДО(эхи)"_cp866, "", slice_for_echo, writes::parts,
     "cut into parts for FidoNet echoes"},
    {"merge", false, 1, 0, "Слить абзацы в строку"_cp866, "", merge, rewrites, "merge each paragraph into one line"},
    {"reflow-indented", false, 2, 0, "Переформ.текст с отст."_cp866, "", reflow, rewrites,
     "reflow a text with indented paragraphs"},
    {"collapse-empty", false, 3, 1, "Убрать пустые строки"_cp866, "", collapse_empty, rewrites,
     "collapse runs of empty lines"},
    {"add-empty", false, 4, 0, "Добавить пустые строки"_cp866, "", add_empty, rewrites, "add empty lines"},
    {"translit", false, 5, 0, "Кирилицу -> латиницей"_cp866, "", transliterate, rewrites, "Cyrillic -> Latin letters"},
    {"dos-to-koi", false, 6, 1, "ASCII -> КОИ"_cp866, " (░▒▓╨╤╥)"_cp866, koi, rewrites, "CP866 -> KOI8-R"},
    {"dos-to-iso", false, 7, 1, "ASCII -> ISO"_cp866, " (стў┴┬╫)"_cp866, iso, rewrites, "CP866 -> ISO 8859-5"},
    {"dos-to-win", false, 8, 1, "ASCII -> Win"_cp866, " (└┴┬рст)"_cp866, win, rewrites, "CP866 -> Windows-1251"},
    {"", false, 9, 1, "TXT -> HTML"_cp866, " (WWW.стр.)"_cp866, nullptr, rewrites, "text -> HTML (not built in)"},
    {"golded", false, 10, 1, "Предобр.письма Golded"_cp866, "", reflow, rewrites, "clean up a Golded letter"},
}};

// Page A takes indexes 0 to 9 and page B 10 to 19: B3 is 10 + 2 = 12. The position counts from 1
// and is not checked here; a 0 on page A would wrap round to a huge index.
constexpr std::size_t index_of(bool page_a, int position) {
  return (page_a ? 0 : positions_per_page) + static_cast<std::size_t>(position - 1);
}

// Three rules stop the build when a row breaks them: it stands where index_of looks for it, it has
// a name exactly when it has a function, and its text fits the menu cell. CP866 takes one byte per
// cell, so sizes are widths: the koi-to-dos row needs 1 + 12 + 9 = 22.
static_assert(std::ranges::all_of(catalogue, [](const text_operation& row) {
  return &catalogue[index_of(row.page_a, row.position)] == &row && (row.run != nullptr) == !row.name.empty() &&
         static_cast<std::size_t>(row.indent) + row.label.size() + row.sample.size() <= menu_cell_width;
}));

// The rows that `runs` picks, in catalogue order.
template <bool runs>
constexpr auto rows_that_run() {
  // The predicate is constexpr because its count sets the size of the array, which therefore has
  // no empty rows at its end.
  constexpr auto picked = [](const text_operation& row) { return (row.run != nullptr) == runs; };
  std::array<text_operation, std::ranges::count_if(catalogue, picked)> rows{};
  std::ranges::copy_if(catalogue, rows.begin(), picked);
  return rows;
}

// These rows are copies: 19 here and one, B9, among the idle. A row found by name has another
// address than the same position from operation_at, so compare page and position, not pointers.
constexpr auto runnable = rows_that_run<true>();
constexpr auto idle = rows_that_run<false>();

}  // namespace

// Null means a position outside the page. An idle position is returned like the others, with a
// null run, so a caller has to look at run before calling it.
const text_operation* operation_at(bool page_a, int position) {
  if (position < 1 || position > positions_per_page) return nullptr;
  return &catalogue[index_of(page_a, position)];
}

// Both spans view arrays that live as long as the program, so they can be kept.
std::span<const text_operation> text_operations() { return runnable; }
std::span<const text_operation> idle_positions() { return idle; }

// The page letter and the position counted from 1, such as A6 or B10; unlike a name, it belongs to
// one position alone.
std::string code_of(const text_operation& operation) {
  return (operation.page_a ? "A" : "B") + std::to_string(operation.position);
}

// Null when nothing matches, which includes B9, since idle rows are not searched. The name
// add-empty finds A3 and collapse-empty finds A5; their page B twins are reached by the codes B4
// and B3.
const text_operation* find_operation(std::string_view name_or_code) {
  // Names first: a shared name stands for its page A position.
  for (const auto& operation : runnable)
    if (platform::same_choice(name_or_code, operation.name)) return &operation;
  // A second pass, and not one test of both in the first, so that a name match in a later row
  // still comes before a code match in an earlier one.
  for (const auto& operation : runnable)
    if (platform::same_choice(name_or_code, code_of(operation))) return &operation;
  return nullptr;
}

}  // namespace reformatter
