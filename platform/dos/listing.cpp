#include "platform/dos/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/dos/cp866.h"
#include "platform/dos/dos.h"
#include "platform/dos/names.h"

namespace dos::view {

namespace {

// File systems stamp changes with a coarse clock, so a change made just
// after the directory was read may carry the very time stamp the listing
// was read under. While the stamp is that close to the last read, each use
// checks the names once more (a cheap pass without sorting or naming);
// after that the stamp alone tells. A stamp far in the future (a clock
// that was off) is no reason to check: the next change moves it anyway.
constexpr long long racy_window_ns = 50'000'000;

long long nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

long long now_ns() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return nanoseconds(t);
}

std::size_t name_hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

using dir_handle = std::unique_ptr<DIR, int (*)(DIR*)>;
dir_handle open_dir(const std::string& path) { return {opendir(path.c_str()), closedir}; }

bool is_dot_entry(std::string_view name) { return name == "." || name == ".."; }

kind kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return kind::directory;
  if (S_ISREG(mode)) return kind::regular;
  return kind::other;
}

kind kind_of_entry(int dir_fd, const dirent& e) {
  switch (e.d_type) {
    case DT_DIR: return kind::directory;
    case DT_REG: return kind::regular;
    case DT_LNK:
    case DT_UNKNOWN: {
      struct stat st {};
      if (fstatat(dir_fd, e.d_name, &st, 0) != 0) return kind::other;
      return kind_of(st.st_mode);
    }
    default: return kind::other;
  }
}

// The host name in the form DOS names are compared in; empty when code
// page 866 cannot hold it, so that it can never be matched.
std::string folded(const std::string& host_name) {
  std::string name = names::upper(cp866::from_utf8(host_name, '\x01'));
  for (const char c : name)
    if (names::forbidden(c)) return {};
  return name;
}

}  // namespace

bool directory_listing::stamp::operator==(const stamp& other) const {
  return device == other.device && inode == other.inode &&
         nanoseconds(modified) == nanoseconds(other.modified);
}

int directory_listing::refresh() {
  struct stat st {};
  if (stat(host_dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return error::path_not_found;
  const stamp now{st.st_dev, st.st_ino, st.st_mtim};
  const long long modified = nanoseconds(now.modified);
  const bool racy = modified + racy_window_ns > checked_at_ns_ && modified < checked_at_ns_ + racy_window_ns;
  if (!current_ || !(now == stamp_) || (racy && !unchanged_since_read())) read(now);
  return error::none;
}

bool directory_listing::unchanged_since_read() {
  checked_at_ns_ = now_ns();
  const dir_handle dir = open_dir(host_dir_);
  if (!dir) return !readable_;
  std::size_t count = 0, sum = 0;
  while (const dirent* e = readdir(dir.get())) {
    if (is_dot_entry(e->d_name)) continue;
    ++count;
    sum += name_hash(e->d_name);
  }
  return count == name_count_ && sum == name_sum_;
}

void directory_listing::read(const stamp& now) {
  checked_at_ns_ = now_ns();
  struct host_entry {
    std::string name;
    kind type;
  };
  std::vector<host_entry> found;
  const dir_handle dir = open_dir(host_dir_);
  readable_ = dir != nullptr;
  if (dir) {
    while (const dirent* e = readdir(dir.get())) {
      if (is_dot_entry(e->d_name)) continue;
      found.push_back({e->d_name, kind_of_entry(dirfd(dir.get()), *e)});
    }
  }
  std::sort(found.begin(), found.end(), [](const host_entry& a, const host_entry& b) { return a.name < b.name; });

  // Names already handed out keep their DOS names; the rest take their own
  // 8.3 names where those are free, and aliases after that, in host-name
  // order so that the same directory always gets the same aliases.
  std::vector<std::size_t> unnamed;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (dos_of_host_.count(found[i].name)) continue;
    const auto short_name = names::short_form(found[i].name);
    if (short_name && !host_of_dos_.count(*short_name))
      bind(*short_name, found[i].name);
    else
      unnamed.push_back(i);
  }
  for (const std::size_t i : unnamed) bind(new_name(found[i].name), found[i].name);

  entries_.clear();
  by_host_.clear();
  by_folded_host_.clear();
  name_count_ = name_sum_ = 0;
  entries_.reserve(found.size());
  for (auto& f : found) {
    std::string dos_name = dos_of_host_[f.name];
    entries_.push_back({std::move(f.name), std::move(dos_name), f.type});
    index(entries_.size() - 1);
  }
  stamp_ = now;
  current_ = true;
}

void directory_listing::index(std::size_t at) {
  const std::string& host = entries_[at].host;
  by_host_.emplace(host, at);
  if (std::string key = folded(host); !key.empty()) by_folded_host_.emplace(std::move(key), at);
  ++name_count_;
  name_sum_ += name_hash(host);
}

// The new stamp is taken as the listing's own: a change by someone else
// that it may hide is what the check of a recent stamp in `refresh` finds.
void directory_listing::add(const std::string& host_name, kind type) {
  struct stat st {};
  if (!current_ || !readable_ || stat(host_dir_.c_str(), &st) != 0) {
    current_ = false;
    return;
  }
  stamp_ = {st.st_dev, st.st_ino, st.st_mtim};
  if (by_host_.count(host_name)) return;
  entries_.push_back({host_name, name_of(host_name), type});
  index(entries_.size() - 1);
}

void directory_listing::bind(const std::string& dos_name, const std::string& host_name) {
  host_of_dos_.emplace(dos_name, host_name);
  dos_of_host_.emplace(host_name, dos_name);
}

std::string directory_listing::new_name(const std::string& host_name) {
  const names::alias_stem stem = names::stem_of(host_name);
  unsigned& number = next_alias_number_[stem.base + "." + stem.extension];
  std::string candidate;
  do candidate = names::alias(stem, ++number);
  while (host_of_dos_.count(candidate));
  return candidate;
}

const entry* directory_listing::find(const std::string& given, std::string& host) {
  const std::string key = names::upper(given);
  if (const auto bound = host_of_dos_.find(key); bound != host_of_dos_.end()) {
    host = bound->second;
    const auto listed = by_host_.find(host);
    return listed == by_host_.end() ? nullptr : &entries_[listed->second];
  }
  host = cp866::to_utf8(given);
  if (const auto listed = by_host_.find(host); listed != by_host_.end()) return &entries_[listed->second];
  if (const auto listed = by_folded_host_.find(key); listed != by_folded_host_.end()) {
    host = entries_[listed->second].host;
    return &entries_[listed->second];
  }
  // A directory that may be passed through but not read: its entries are
  // known only by their exact host names.
  struct stat st {};
  if (!readable_ && stat(join(host_dir_, host).c_str(), &st) == 0) {
    probe_ = {host, name_of(host), kind_of(st.st_mode)};
    return &probe_;
  }
  return nullptr;
}

std::string directory_listing::name_of(const std::string& host_name) {
  if (const auto bound = dos_of_host_.find(host_name); bound != dos_of_host_.end()) return bound->second;
  const auto short_name = names::short_form(host_name);
  const std::string name = short_name && !host_of_dos_.count(*short_name) ? *short_name : new_name(host_name);
  bind(name, host_name);
  return name;
}

directory_listing& listing_of(const std::string& host_dir) {
  static std::unordered_map<std::string, std::unique_ptr<directory_listing>> listings;
  auto& slot = listings[host_dir];
  if (!slot) slot = std::make_unique<directory_listing>(host_dir);
  return *slot;
}

}  // namespace dos::view
