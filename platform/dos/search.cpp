// Find first / find next: the entries of one directory whose DOS names
// match a mask, filtered by the DOS attribute-mask rule (normal files
// always; hidden, system and directory entries only when asked for).
#include <sys/stat.h>

#include <map>

#include "platform/dos/dos.h"
#include "platform/dos/internal/stat.h"
#include "platform/dos/internal/view.h"
#include "platform/dos/names.h"

namespace dos {

namespace {

struct candidate {
  std::string dos;
  std::string host_path;
  std::string host_name;
};

struct search {
  std::vector<candidate> candidates;
  std::size_t next = 0;
  std::uint8_t attr_mask = 0;
};

// A search lives in its record's id until it runs out; the oldest of those
// a program abandoned are dropped so that they do not pile up.
constexpr std::size_t live_search_limit = 64;

std::map<std::uint64_t, search>& searches() {
  static std::map<std::uint64_t, search> live;
  return live;
}

constexpr std::uint8_t special = attribute::hidden | attribute::system | attribute::directory;

bool wanted(std::uint8_t attr, std::uint8_t attr_mask) { return (attr & special & ~attr_mask) == 0; }

// The same rule before anything is read from the disk, by what the listing
// knows: the kind of entry and its name.
bool may_be_wanted(view::kind type, std::string_view host_name, std::uint8_t attr_mask) {
  std::uint8_t attr = type == view::kind::directory ? attribute::directory
                      : type == view::kind::other   ? attribute::system
                                                    : 0;
  if (!host_name.empty() && host_name.front() == '.') attr |= attribute::hidden;
  return wanted(attr, attr_mask);
}

std::size_t split_point(std::string_view path_mask) {
  const auto separator = path_mask.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return path_mask.size() >= 2 && path_mask[1] == ':' ? 2 : 0;
}

int collect(std::string_view path_mask, std::uint8_t attr_mask, std::vector<candidate>& out) {
  const std::size_t split = split_point(path_mask);
  const std::string_view pattern = path_mask.substr(split);
  if (pattern.empty()) return error::path_not_found;

  if (!names::has_wildcard(pattern)) {
    view::location where;
    if (const int error = view::locate(path_mask, where); error != error::none) return error;
    if (where.listed && !where.dir.empty())
      out.push_back({view::dos_name(where.dir, where.name), where.host_path, where.name});
    return error::none;
  }

  std::string dir_part(path_mask.substr(0, split));
  if (dir_part.empty() || dir_part.back() == ':') dir_part += '.';
  view::location dir;
  if (const int error = view::locate(dir_part, dir); error != error::none) return error;
  if (!dir.listed || dir.type != view::kind::directory) return error::path_not_found;
  std::vector<view::entry> entries;
  if (const int error = view::list(dir.host_path, entries); error != error::none) return error;

  const names::mask mask(pattern);
  if ((attr_mask & attribute::directory) && !dir.dir.empty()) {
    if (mask.matches(".")) out.push_back({".", dir.host_path, "."});
    if (mask.matches("..")) out.push_back({"..", dir.dir, ".."});
  }
  for (auto& e : entries)
    if (mask.matches(e.dos) && may_be_wanted(e.type, e.host, attr_mask))
      out.push_back({std::move(e.dos), view::join(dir.host_path, e.host), std::move(e.host)});
  return error::none;
}

}  // namespace

int find_first(std::string_view path_mask, std::uint8_t attr_mask, search_record& found) {
  static std::uint64_t last_id = 0;
  // A failed search leaves nothing for find_next to go on with.
  found.search_id = 0;
  search s;
  s.attr_mask = attr_mask;
  // A mask of the volume-label bit alone asks for the label only, and
  // the drive has none to report.
  if (attr_mask != attribute::volume_label)
    if (const int error = collect(path_mask, attr_mask, s.candidates); error != error::none) return error;
  auto& live = searches();
  if (live.size() >= live_search_limit) live.erase(live.begin());
  found.search_id = ++last_id;
  live.emplace(found.search_id, std::move(s));
  return find_next(found);
}

int find_next(search_record& found) {
  auto& live = searches();
  const auto it = live.find(found.search_id);
  if (it == live.end()) return error::no_more_files;
  search& s = it->second;
  while (s.next < s.candidates.size()) {
    const candidate& c = s.candidates[s.next++];
    struct stat st {};
    if (stat(c.host_path.c_str(), &st) != 0 && lstat(c.host_path.c_str(), &st) != 0) continue;
    const std::uint8_t attr = attributes_of(st, c.host_name);
    if (!wanted(attr, s.attr_mask)) continue;
    found.attr = attr;
    found.time = packed_time(st.st_mtime);
    found.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    found.name = c.dos;
    return error::none;
  }
  live.erase(it);
  return error::no_more_files;
}

}  // namespace dos
