#include "reformatter/core/file_exists.h"

#include "platform/dos/dos.h"

namespace reformatter {

// Opening for reading and writing is the test itself: it is what turns away
// directories, read-only and locked files without asking about each.
bool file_exists(std::string_view name) {
  if (name.empty()) return false;
  dos::handle h = -1;
  if (dos::open(name, dos::open_mode::read_write, h) != dos::error::none) return false;
  return dos::close(h) == dos::error::none;
}

}  // namespace reformatter
