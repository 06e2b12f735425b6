// Test support: one operation run on a text in a fresh directory, the way
// the menu runs it, and what it left under the file's name.
#pragma once

#include <string>
#include <string_view>

#include "reformatter/core/echo_slicer.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

// One operation on state().file_name as it stands, with no menu around it:
// a job's rewrite, or the slicer's parts.
template <class Job, auto operation>
void rewrite_directly() {
  Job job(text_job::init);
  (job.*operation)();
}

inline void slice_directly() {
  echo_slicer job;
  job.run();
}

template <class Job, class Operation>
std::string run_operation(const scratch_directory& dir, std::string_view text, Operation operation) {
  dir.work_on("TEXT.TXT", text);
  {
    Job job{text_job::init};
    (job.*operation)();
  }
  return dir.read("TEXT.TXT");
}

// CR LF after each line, as the operations write them.
inline std::string dos_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (auto l : lines) (text += l) += "\r\n";
  return text;
}

}  // namespace reformatter
