// One host directory as DOS lists it, kept between calls: the listing is
// read again only when the directory's modification time says it changed
// (or the program changed it itself), and the DOS names handed out in it
// outlive every listing. Only the listings of the directories the program
// is in or used last are kept whole; the others keep their names alone.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/internal/name_bindings.h"
#include "platform/dos/internal/position_index.h"
#include "platform/dos/internal/view_entry.h"

namespace dos::view {

class directory_listing {
 public:
  explicit directory_listing(std::string host_dir) : host_dir_(std::move(host_dir)) {}

  // Brings the listing up to date; path_not_found when the directory is
  // gone or is no directory.
  int refresh();
  void invalidate() { current_ = false; }
  // An entry the program made itself joins the listing as it stands.
  void add(const std::string& host_name, kind type);

  const std::vector<entry>& entries() const { return entries_; }

  // An entry by a DOS name (trimmed, in any case): first among the DOS
  // names handed out, then among the host names. `host` is set even when
  // nothing is listed: it is the host name a new entry of that name gets,
  // empty when the locale's character set cannot spell the name.
  const entry* find(const std::string& given, std::string& host);

  // The DOS name of a host name, bound now when it has none yet.
  std::string name_of(const std::string& host_name);

  const std::string& host_dir() const { return host_dir_; }
  std::uint64_t last_used() const { return last_used_; }
  void used(std::uint64_t tick) { last_used_ = tick; }
  // Drops the entries and keeps the names: the next use reads it again.
  void leave();

 private:
  struct stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const stamp& other) const;
  };

  void read(const stamp& now);
  bool unchanged_since_read();
  void index(std::size_t at);
  void index_folded(std::size_t at);

  std::string host_dir_;
  bool current_ = false;
  std::uint64_t last_used_ = 0;
  // When the directory was last read or checked, and what it held then:
  // the number of names and an order-free sum of their hashes.
  long long checked_at_ns_ = 0;
  std::size_t name_count_ = 0;
  std::size_t name_sum_ = 0;
  bool readable_ = true;
  stamp stamp_{};
  std::vector<entry> entries_;
  entry probe_;
  position_index<entry, &entry::host> by_host_{entries_};
  std::unordered_map<std::string, std::size_t> by_folded_host_;
  bool folded_indexed_ = false;
  name_bindings bindings_;
};

// The listing of a host directory, made on first use.
directory_listing& listing_of(const std::string& host_dir);

}  // namespace dos::view
