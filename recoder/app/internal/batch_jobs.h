// The code modes and editorial corrections as the command line names them:
// a short English name, or the number the menu lists them under.
#pragma once

#include <span>
#include <string_view>

namespace recoder {

struct batch_job {
  std::string_view name;
  int number;  // the code_mode or edit_op the menu lists it under
  std::string_view english;  // the menu entry's sense, for a locale without Russian letters
};

// Code mode 1 recodes nothing and is not offered.
std::span<const batch_job> code_mode_jobs();
std::span<const batch_job> correction_jobs();

// The job a name (in any case) or a menu number stands for; null for none.
const batch_job* find_job(std::span<const batch_job> jobs, std::string_view name_or_number);

}  // namespace recoder
