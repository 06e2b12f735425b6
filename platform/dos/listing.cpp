#include "platform/dos/internal/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/internal/view.h"
#include "platform/dos/names.h"
#include "platform/runtime/terminal_charset.h"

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
  std::string name = names::upper(terminal_charset::of_user_locale().to_cp866(host_name, '\x01'));
  for (const char c : name)
    if (names::forbidden(c)) return {};
  return name;
}

std::unordered_map<std::string, std::unique_ptr<directory_listing>>& all_listings() {
  static std::unordered_map<std::string, std::unique_ptr<directory_listing>> listings;
  return listings;
}

std::uint64_t& use_clock() {
  static std::uint64_t tick = 0;
  return tick;
}

// Every path from the root passes the directories above the current one, so
// those stay whole with it; so do the few used last, which a program goes
// back and forth between. Listings are dropped only here, when one has just
// been read, which is the only time the memory they hold grows.
constexpr std::size_t others_kept_whole = 8;

bool holds_current_directory(const std::string& host_dir, const std::optional<std::string>& current) {
  if (!current || current->compare(0, host_dir.size(), host_dir) != 0) return false;
  return current->size() == host_dir.size() || host_dir == "/" || (*current)[host_dir.size()] == '/';
}

void keep_few_whole(directory_listing& just_read) {
  static std::vector<directory_listing*> whole;
  if (std::find(whole.begin(), whole.end(), &just_read) == whole.end()) whole.push_back(&just_read);
  if (whole.size() <= others_kept_whole + 1) return;
  std::sort(whole.begin(), whole.end(),
            [](const directory_listing* a, const directory_listing* b) { return a->last_used() > b->last_used(); });
  const auto current = current_host_dir();
  std::size_t others = 0;
  std::erase_if(whole, [&](directory_listing* listing) {
    if (listing == &just_read || holds_current_directory(listing->host_dir(), current)) return false;
    if (others++ < others_kept_whole) return false;
    listing->leave();
    return true;
  });
}

}  // namespace

bool directory_listing::stamp::operator==(const stamp& other) const {
  return device == other.device && inode == other.inode &&
         nanoseconds(modified) == nanoseconds(other.modified);
}

int directory_listing::refresh() {
  whole_ = true;
  return refresh(nullptr, {});
}

int directory_listing::present() const {
  struct stat st{};
  return stat(host_dir_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? error::none : error::path_not_found;
}

int directory_listing::refresh_for(const std::string& given) {
  return whole_ ? refresh(&directory_listing::still_true_of, given) : error::none;
}

int directory_listing::refresh_for_host(const std::string& host_name) {
  return whole_ ? refresh(&directory_listing::still_true_of_host, host_name) : error::none;
}

int directory_listing::refresh(bool (directory_listing::*still_true)(const std::string&),
                               const std::string& looked_up) {
  struct stat st {};
  if (stat(host_dir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return error::path_not_found;
  const stamp now{st.st_dev, st.st_ino, st.st_mtim};
  const long long modified = nanoseconds(now.modified);
  const bool racy = modified + racy_window_ns > checked_at_ns_ && modified < checked_at_ns_ + racy_window_ns;
  if (!current_ || !(now == stamp_)) {
    read(now);
  } else if (racy && !(still_true ? (this->*still_true)(looked_up) : unchanged_since_read())) {
    read(now);
  }
  return error::none;
}

bool directory_listing::still_true_of(const std::string& given) {
  std::string host;
  const entry* listed = find(given, host);
  return on_disk_as_listed(host, listed);
}

bool directory_listing::still_true_of_host(const std::string& host_name) {
  const auto listed = by_host_.find(host_name);
  return on_disk_as_listed(host_name, listed ? listed_at(*listed) : nullptr);
}

// Whether the name is on the disk as listed: there or not, of its type.
bool directory_listing::on_disk_as_listed(const std::string& host_name, const entry* listed) const {
  const std::string path = host_dir_ + "/" + host_name;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return listed == nullptr;
  if (listed == nullptr) return false;
  return listed->type == (stat(path.c_str(), &st) == 0 ? kind_of(st.st_mode) : kind::other);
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
  // 8.3 names where those are free, and aliases after that: each the one
  // its name asks for, so that a name found alone gets it too, and where
  // two names ask for the same one, the first in host-name order has it.
  std::vector<std::size_t> unnamed;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (bindings_.dos_of(found[i].name)) continue;
    auto short_name = names::short_form(found[i].name);
    if (short_name && !bindings_.taken(*short_name))
      bindings_.bind(std::move(*short_name), found[i].name);
    else
      unnamed.push_back(i);
  }
  for (const std::size_t i : unnamed) bindings_.bind(bindings_.new_alias(found[i].name), found[i].name);

  entries_.clear();
  by_host_.clear();
  by_folded_host_.clear();
  folded_indexed_ = false;
  name_count_ = name_sum_ = 0;
  entries_.reserve(found.size());
  for (auto& f : found) {
    std::string dos_name = *bindings_.dos_of(f.name);
    entries_.push_back({std::move(f.name), std::move(dos_name), f.type});
    index(entries_.size() - 1);
  }
  stamp_ = now;
  current_ = true;
  keep_few_whole(*this);
}

void directory_listing::leave() {
  whole_ = false;
  current_ = false;
  entries_ = {};
  by_host_.clear();
  by_folded_host_ = {};
  folded_indexed_ = false;
  probe_ = {};
  bindings_.compact();
}

void directory_listing::index(std::size_t at) {
  const std::string& host = entries_[at].host;
  by_host_.add(at);
  if (folded_indexed_) index_folded(at);
  ++name_count_;
  name_sum_ += name_hash(host);
}

void directory_listing::index_folded(std::size_t at) {
  if (std::string key = folded(entries_[at].host); !key.empty()) by_folded_host_.emplace(std::move(key), at);
}

// The new stamp is taken as the listing's own: a change by someone else
// that it may hide is what the check of a recent stamp in `refresh` finds.
bool directory_listing::follow_own_change() {
  struct stat st {};
  if (!current_ || !readable_ || stat(host_dir_.c_str(), &st) != 0) {
    current_ = false;
    return false;
  }
  stamp_ = {st.st_dev, st.st_ino, st.st_mtim};
  return true;
}

void directory_listing::add(const std::string& host_name, kind type) {
  if (!follow_own_change()) return;
  if (const auto listed = by_host_.find(host_name)) {
    entry& back = entries_[*listed];
    if (!back.gone) return;
    back.gone = false;
    back.type = type;
    ++name_count_;
    name_sum_ += name_hash(host_name);
    return;
  }
  entries_.push_back({host_name, name_of(host_name), type});
  index(entries_.size() - 1);
}

void directory_listing::remove(const std::string& host_name) {
  if (!follow_own_change()) return;
  const auto listed = by_host_.find(host_name);
  if (!listed || entries_[*listed].gone) return;
  entries_[*listed].gone = true;
  --name_count_;
  name_sum_ -= name_hash(host_name);
}

const entry* directory_listing::find(const std::string& given, std::string& host) {
  // A directory that may be passed through but not read is known name by
  // name as well.
  return whole_ && readable_ ? find_listed(given, host) : find_on_disk(given, host);
}

const entry* directory_listing::find_listed(const std::string& given, std::string& host) {
  const std::string key = names::upper(given);
  if (const std::string* bound = bindings_.host_of(key)) {
    host = *bound;
    const auto listed = by_host_.find(host);
    return listed ? listed_at(*listed) : nullptr;
  }
  // A name the locale's set cannot spell can only be one already listed.
  const auto spelled = terminal_charset::of_user_locale().spelling(given);
  host = spelled.value_or("");
  if (spelled)
    if (const auto listed = by_host_.find(host)) return listed_at(*listed);
  // Few names are ever given in another case than their own, so that index
  // is made the first time one is, not with every read.
  if (!folded_indexed_) {
    folded_indexed_ = true;
    for (std::size_t at = 0; at < entries_.size(); ++at) index_folded(at);
  }
  if (const auto listed = by_folded_host_.find(key); listed != by_folded_host_.end()) {
    if (entries_[listed->second].gone) return nullptr;
    host = entries_[listed->second].host;
    return &entries_[listed->second];
  }
  return nullptr;
}

// A name in yet another case, or an alias this process has not handed out,
// is not found until the directory is listed: the programs name the files
// they write the way the names they were given are spelled.
const entry* directory_listing::find_on_disk(const std::string& given, std::string& host) {
  const std::string key = names::upper(given);
  if (const std::string* bound = bindings_.host_of(key)) {
    host = *bound;
    return probe(host);
  }
  const auto& charset = terminal_charset::of_user_locale();
  host = charset.spelling(given).value_or("");
  const std::string forms[] = {given, key, names::lower(given)};
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    if (std::find(forms, forms + i, forms[i]) != forms + i) continue;
    const auto spelled = charset.spelling(forms[i]);
    if (!spelled) continue;
    if (const entry* found = probe(*spelled)) {
      host = *spelled;
      return found;
    }
  }
  return nullptr;
}

const entry* directory_listing::probe(const std::string& host_name) {
  const std::string path = join(host_dir_, host_name);
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0) return nullptr;
  // A link is what it leads to; a dangling one is no file and no directory.
  const kind type = !S_ISLNK(st.st_mode)           ? kind_of(st.st_mode)
                    : stat(path.c_str(), &st) == 0 ? kind_of(st.st_mode)
                                                   : kind::other;
  probe_ = {host_name, name_of(host_name), type};
  return &probe_;
}

bool directory_listing::held_on_disk(const std::string& dos_name) const {
  const auto& charset = terminal_charset::of_user_locale();
  struct stat st{};
  const std::string lower = names::lower(dos_name);
  for (const std::string* form : {&dos_name, &lower})
    if (const auto spelled = charset.spelling(*form); spelled && lstat(join(host_dir_, *spelled).c_str(), &st) == 0)
      return true;
  return false;
}

std::string directory_listing::name_of(const std::string& host_name) {
  if (const std::string* bound = bindings_.dos_of(host_name)) return *bound;
  const auto short_name = names::short_form(host_name);
  std::string name;
  if (short_name && !bindings_.taken(*short_name))
    name = *short_name;
  else if (knows_every_name())
    name = bindings_.new_alias(host_name);
  else
    name = bindings_.new_alias(host_name, [this](const std::string& alias) { return held_on_disk(alias); });
  bindings_.bind(name, host_name);
  return name;
}

directory_listing& listing_of(const std::string& host_dir) {
  auto& slot = all_listings()[host_dir];
  if (!slot) slot = std::make_unique<directory_listing>(host_dir);
  slot->used(++use_clock());
  return *slot;
}

}  // namespace dos::view
