// The DOS view of the host file system: each host directory known name by
// name under DOS names (8.3 or NA~CODE.EXT aliases), listed once when its
// every entry is wanted and kept until it changes, and DOS paths resolved
// through those names to host paths.
//
// A DOS name, once handed out in a directory, stays bound to its host name
// for the life of the process and is never given to another entry, so a
// program that renames a file away and creates it again under the same DOS
// name gets the same host name back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/internal/view_entry.h"

namespace dos::view {

// Where a DOS path leads on the host. The last component need not exist:
// `listed` says whether it does, and `host_path` is then the name a create
// would give it.
struct location {
  std::string host_path;
  std::string dir;   // host directory that holds it; empty for the root
  std::string name;  // host name inside `dir`
  bool listed = false;
  kind type = kind::regular;
};

// Resolves every component but the last strictly (each must be a listed
// directory: error 3 otherwise) and the last one leniently. Errors: 2 for
// an empty path, 3 for a bad or over-long path, 15 for a drive other than
// C:.
int locate(std::string_view dos_path, location& out);

// The entries of a host directory as DOS lists them, in a stable order.
// Errors as `locate`.
int list(const std::string& host_dir, std::vector<entry>& out);

// The DOS name of `host_name` inside `host_dir`; a name that is not there
// yet is bound now, so that creating it through that DOS name reaches it.
std::string dos_name(const std::string& host_dir, const std::string& host_name);

// The program itself changed the directory: list it afresh next time.
void changed(const std::string& host_dir);
// The program itself removed an entry (deleted, or renamed away): it leaves
// the listing without a fresh read, so that rotating many files stays linear.
void removed(const std::string& host_dir, const std::string& host_name);
// The program itself made a new entry: it joins the listing without a
// fresh read, so that making many files stays linear.
void added(const std::string& host_dir, const std::string& host_name, kind type);

// The host's current directory; nothing when it has vanished.
std::optional<std::string> current_host_dir();

std::string join(const std::string& host_dir, const std::string& name);

}  // namespace dos::view
