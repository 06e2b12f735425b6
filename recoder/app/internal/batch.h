// recoder -m MODE FILE... and recoder -e CORRECTION FILE...: each file
// through the run item's own pass, as the menus set it up, with no screen
// and no one at the keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "recoder/app/internal/batch_jobs.h"

namespace recoder {

struct batch_request {
  enum class kind { recode, correct } what;
  batch_job job;
  std::optional<std::string> user_table;  // the host path of -t
};

// Reports one line per file on the error stream. Gives 0 when every file
// was done, 1 when any was not (or the user table did not load: then no
// file is touched); a stop signal ends the run after the file in hand, with
// 128 + the signal.
int run_batch(const batch_request& request, const std::vector<std::string>& host_files);

}  // namespace recoder
