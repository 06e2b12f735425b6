/*
 * Builds, at compile time, the lists of code modes and corrections the command line offers from
 * their catalogues, and looks a job up in such a list by name or number.
 */
#include "recoder/app/internal/batch_jobs.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/runtime/command_line.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/corrections.h"

namespace recoder {

namespace {

// The rows of a catalogue the command line offers, numbered as the menu
// numbers them.
template <const auto& catalogue>
constexpr auto offered_jobs() {
  constexpr auto offered = [](const auto& row) { return !row.batch_name.empty(); };
  std::array<batch_job, std::ranges::count_if(catalogue, offered)> jobs{};
  auto job = jobs.begin();
  for (int number = 1; const auto& row : catalogue) {
    // A row left out still uses up its number: with the first row unnamed, the first job is number
    // 2.
    if (offered(row)) *job++ = {row.batch_name, number, row.english};
    ++number;
  }
  return jobs;
}

constexpr auto modes = offered_jobs<code_modes>();
constexpr auto correction_list = offered_jobs<corrections>();

}  // namespace

std::span<const batch_job> code_mode_jobs() { return modes; }
std::span<const batch_job> correction_jobs() { return correction_list; }

// The number is compared as decimal text, so "05" does not match number 5; the result points into
// the caller's list.
const batch_job* find_job(std::span<const batch_job> jobs, std::string_view name_or_number) {
  for (const auto& job : jobs)
    if (platform::same_choice(name_or_number, job.name) || std::to_string(job.number) == name_or_number) return &job;
  return nullptr;
}

}  // namespace recoder
