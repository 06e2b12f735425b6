// DOS asks a drive for its free space; on the host one drive spans many
// file systems, so a program about to write a file asks for the free space
// where that file will be.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos {

// Bytes free to the user on the file system that holds, or would hold, the
// file at dos_path. Errors as a path lookup (2, 3, 15) or the host's.
int free_space_for(std::string_view dos_path, std::int64_t& bytes);

namespace fault {
// Tests stand in for a nearly full or a huge disk: free_space_for reports
// `bytes` until clear_free_space.
void pretend_free_space(std::int64_t bytes);
void clear_free_space();
}  // namespace fault

}  // namespace dos
