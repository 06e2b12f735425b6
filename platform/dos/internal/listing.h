// One host directory as DOS sees it. Until something needs its every entry
// (a search with wildcards, a listing), it is known name by name: each name
// looked up is looked for on the disk and bound where it is found, so that
// working on named files costs nothing for the other entries of a large
// directory. Once listed, the listing is kept between calls and read again
// only when the directory's modification time says it changed (or the
// program changed it itself). The DOS names handed out in it outlive every
// listing. Only the listings of the directories the program is in or used
// last are kept whole; the others keep their names alone.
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

  // Lists the directory, or brings its listing up to date; path_not_found
  // when the directory is gone or is no directory.
  int refresh();
  // Whether the directory is there, without reading it.
  int present() const;
  // Ready for a look-up of the one name `given`: until the directory is
  // listed, nothing to do (a name not found says whether the directory is
  // there: `present`); once listed, up to date, but while the stamp is too
  // recent to tell, that name alone is checked on the disk instead of every
  // name, so that a program that makes a file at each step in a large
  // directory does not read all of it at each step.
  int refresh_for(const std::string& given);
  // The same for a look-up by host name.
  int refresh_for_host(const std::string& host_name);
  void invalidate() { current_ = false; }
  // An entry the program made itself joins the listing as it stands.
  void add(const std::string& host_name, kind type);
  // An entry the program removed itself (deleted or renamed away) leaves
  // it the same way, without a fresh read of the whole directory.
  void remove(const std::string& host_name);

  // Every entry listed, those marked gone among them.
  const std::vector<entry>& entries() const { return entries_; }

  // An entry by a DOS name (trimmed, in any case): first among the DOS
  // names handed out, then among the host names (until the directory is
  // listed, those spelled as given, in upper case or in lower case). `host`
  // is set even when nothing is found: it is the host name a new entry of
  // that name gets, empty when the locale's character set cannot spell the
  // name.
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

  // `still_true` tells whether the one name looked up is as listed; null
  // when the whole listing is in question.
  int refresh(bool (directory_listing::*still_true)(const std::string&), const std::string& looked_up);
  const entry* find_listed(const std::string& given, std::string& host);
  const entry* find_on_disk(const std::string& given, std::string& host);
  // The entry of a host name as the disk has it; null when there is none.
  const entry* probe(const std::string& host_name);
  // Whether a file of that DOS name, spelled as it is or in lower case, is
  // on the disk: the names of a directory not listed that the bindings
  // cannot know of.
  bool held_on_disk(const std::string& dos_name) const;
  bool knows_every_name() const { return whole_ && current_ && readable_; }
  void read(const stamp& now);
  bool unchanged_since_read();
  bool still_true_of(const std::string& given);
  bool still_true_of_host(const std::string& host_name);
  bool on_disk_as_listed(const std::string& host_name, const entry* listed) const;
  void index(std::size_t at);
  // Takes the directory's stamp after a change the program made; false
  // when the listing can no longer follow and must be read again.
  bool follow_own_change();
  const entry* listed_at(std::size_t at) const { return entries_[at].gone ? nullptr : &entries_[at]; }
  void index_folded(std::size_t at);

  std::string host_dir_;
  // Listed since it was last left: every entry is wanted.
  bool whole_ = false;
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
