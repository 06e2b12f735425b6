#include "recoder/file_manager/directory_reading.h"

#include <algorithm>

#include "platform/dos/host_access.h"

namespace file_manager {

int read_directory(call_state& call) {
  if (const int error = dos::check_listable("."); error != dos::error::none) return error;
  std::vector<panel_entry> entries{parent_cell()};
  dos::search_record found;
  for (int e = dos::find_first("*.*", dos::attribute::any_file, found); e == dos::error::none;
       e = dos::find_next(found)) {
    if (found.name.empty() || found.name.front() == '.') continue;
    if (found.attr & dos::attribute::volume_label) {
      call.volume_label = found.name;
      continue;
    }
    entries.push_back(entry_of(found));
  }
  call.entries = std::move(entries);
  call.count = static_cast<int>(call.entries.size()) - 1;
  call.reread = false;
  return dos::error::none;
}

void sort_entries(call_state& call) {
  const auto first = call.entries.begin() + 1;
  const auto last = call.entries.begin() + 1 + call.count;
  // DOS names are unique in a directory, and so are their display forms:
  // the order is total and any sort gives the one the list must show.
  if (!std::is_sorted(first, last, listed_before)) std::sort(first, last, listed_before);
}

}  // namespace file_manager
