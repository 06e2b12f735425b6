#include "recoder/app/internal/batch_jobs.h"

#include <array>
#include <string>

#include "recoder/core/code_modes.h"
#include "recoder/core/edit_operations.h"
#include "platform/runtime/command_line.h"

namespace recoder {

namespace {

constexpr std::array<batch_job, 11> modes{{
    {"dos-to-koi", 2, "CP866 -> KOI8-R"},
    {"dos-to-win", 3, "CP866 -> Windows-1251"},
    {"dos-to-iso", 4, "CP866 -> ISO 8859-5"},
    {"koi-to-dos", 5, "KOI8-R -> CP866"},
    {"win-to-dos", 6, "Windows-1251 -> CP866"},
    {"iso-to-dos", 7, "ISO 8859-5 -> CP866"},
    {"dos-to-unix", 8, "DOS line ends -> UNIX"},
    {"unix-to-dos", 9, "UNIX line ends -> DOS"},
    {"mail-1251", 10, "Windows-1251 mail read as KOI8-R -> CP866"},
    {"mail-hex", 11, "\"=hh\" escapes decoded"},
    {"user", user_mode, "through the user table of -t"},
}};

constexpr std::array<batch_job, 10> corrections{{
    {"indent-space", insert_one_space, "insert 1 leading blank"},
    {"indent-2-spaces", insert_two_spaces, "insert 2 leading blanks"},
    {"indent-tab", insert_tab, "insert a leading tab"},
    {"unindent-space", remove_leading_space, "remove 1 leading blank"},
    {"trim-space", remove_trailing_space, "remove a blank at the line end"},
    {"unindent-tab", remove_leading_tab, "remove a leading tab"},
    {"squeeze-2-spaces", squeeze_two_spaces, "squeeze 2 blanks into one"},
    {"squeeze-3-spaces", squeeze_three_spaces, "squeeze 3 blanks into one"},
    {"glue", glue_lines, "glue the lines of a paragraph"},
    {"dehyphen", remove_hyphens, "remove hyphens, glue the lines"},
}};

}  // namespace

std::span<const batch_job> code_mode_jobs() { return modes; }
std::span<const batch_job> correction_jobs() { return corrections; }

const batch_job* find_job(std::span<const batch_job> jobs, std::string_view name_or_number) {
  for (const auto& job : jobs)
    if (platform::same_choice(name_or_number, job.name) || std::to_string(job.number) == name_or_number) return &job;
  return nullptr;
}

}  // namespace recoder
