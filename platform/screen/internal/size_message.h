// What a terminal too small for the screen is told, fitted to its width.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The message for a terminal of `columns` x `rows`, in lines no wider than
// `columns`: each sentence on lines of its own, wrapped between words, a
// word longer than a line cut.
std::vector<std::string> size_message(int columns, int rows);

}  // namespace platform
