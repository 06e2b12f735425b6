/*
 * Holds the batch jobs as two fixed tables, code modes and corrections, that pair a name with the
 * number the program state uses, and looks a job up by either. The tables live as long as the
 * program, so spans over them and pointers found in them stay valid.
 */
#include "recoder/app/internal/batch_jobs.h"

#include <array>
#include <string>

#include "recoder/core/code_modes.h"
#include "recoder/core/edit_operations.h"
#include "platform/runtime/command_line.h"

namespace recoder {

namespace {

constexpr std::array<batch_job, 11> modes{{
    {"dos-to-koi", 2},
    {"dos-to-win", 3},
    {"dos-to-iso", 4},
    {"koi-to-dos", 5},
    {"win-to-dos", 6},
    {"iso-to-dos", 7},
    {"dos-to-unix", 8},
    {"unix-to-dos", 9},
    {"mail-1251", 10},
    {"mail-hex", 11},
    {"user", user_mode},
}};

constexpr std::array<batch_job, 10> corrections{{
    {"indent-space", insert_one_space},
    {"indent-2-spaces", insert_two_spaces},
    {"indent-tab", insert_tab},
    {"unindent-space", remove_leading_space},
    {"trim-space", remove_trailing_space},
    {"unindent-tab", remove_leading_tab},
    {"squeeze-2-spaces", squeeze_two_spaces},
    {"squeeze-3-spaces", squeeze_three_spaces},
    {"glue", glue_lines},
    {"dehyphen", remove_hyphens},
}};

}  // namespace

std::span<const batch_job> code_mode_jobs() { return modes; }
std::span<const batch_job> correction_jobs() { return corrections; }

const batch_job* find_job(std::span<const batch_job> jobs, std::string_view name_or_number) {
  // A number has to match its decimal text exactly: among the corrections "5" finds trim-space,
  // while "05" does not. The first match wins, and null means no such job.
  for (const auto& job : jobs)
    if (platform::same_choice(name_or_number, job.name) || std::to_string(job.number) == name_or_number) return &job;
  return nullptr;
}

}  // namespace recoder
