// One host directory as DOS lists it, kept between calls: the listing is
// read again only when the directory's modification time says it changed
// (or the program changed it itself), and the DOS names handed out in it
// outlive every listing.
#pragma once

#include <sys/stat.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/view.h"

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
  // nothing is listed: it is the host name a new entry of that name gets.
  const entry* find(const std::string& given, std::string& host);

  // The DOS name of a host name, bound now when it has none yet.
  std::string name_of(const std::string& host_name);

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
  void bind(const std::string& dos_name, const std::string& host_name);
  std::string new_name(const std::string& host_name);

  std::string host_dir_;
  bool current_ = false;
  // When the directory was last read or checked, and what it held then:
  // the number of names and an order-free sum of their hashes.
  long long checked_at_ns_ = 0;
  std::size_t name_count_ = 0;
  std::size_t name_sum_ = 0;
  bool readable_ = true;
  stamp stamp_{};
  std::vector<entry> entries_;
  entry probe_;
  std::unordered_map<std::string, std::size_t> by_host_;
  std::unordered_map<std::string, std::size_t> by_folded_host_;
  std::unordered_map<std::string, std::string> host_of_dos_;
  std::unordered_map<std::string, std::string> dos_of_host_;
  std::unordered_map<std::string, unsigned> next_alias_number_;
};

// The listing of a host directory, made on first use.
directory_listing& listing_of(const std::string& host_dir);

}  // namespace dos::view
