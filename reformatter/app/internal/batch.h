// QAX_TEXT -o OPERATION FILE...: one menu operation on each file in turn,
// as Enter on its menu item runs it, with no screen and no one at the keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reformatter/core/text_file.h"
#include "reformatter/core/text_operations.h"

namespace reformatter {

// Reports one line per file on the error stream. Gives 0 when every file
// was done, 1 when any was not; a stop signal ends the run once the file
// in hand is as it was, with 128 + the signal. `encoding`, when given, is
// how every file is read.
int run_batch(const text_operation& operation, const std::vector<std::string>& host_files,
              std::optional<text_encoding> encoding = {});

}  // namespace reformatter
