/*
 * Turns DOS paths into places in the host's file tree and back into DOS names. A path is walked
 * from the root or the current directory, one component at a time, each looked up in the listing
 * of the directory reached so far. Those listings are shared by every lookup here, so code that
 * creates or removes a file reports it through the last three functions to keep them in step.
 */
#include "platform/dos/internal/view.h"

#include <limits.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/internal/listing.h"
#include "platform/dos/names.h"

namespace dos::view {

namespace {

// Longer than any name field of the programs, short of what the host takes.
constexpr std::size_t longest_dos_path = 255;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Expects an absolute path. The root is its own parent, so ".." cannot climb above it: "/a/b"
// gives "/a", and both "/a" and "/" give "/".
std::string parent_of(const std::string& host_path) {
  const auto slash = host_path.rfind('/');
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

void set_directory(location& out, const std::string& host_path) {
  out.host_path = host_path;
  out.listed = true;
  out.type = kind::directory;
  if (host_path == "/") {
    out.dir.clear();
    out.name.clear();
  } else {
    // The root already ends in its slash, so the name starts at 1 for "/usr", but at 5 for
    // "/usr/lib", whose parent has four characters.
    out.dir = parent_of(host_path);
    out.name = host_path.substr(out.dir.size() == 1 ? 1 : out.dir.size() + 1);
  }
}

bool valid_name(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (names::forbidden(c)) return false;
  return true;
}

}  // namespace

std::string join(const std::string& host_dir, const std::string& name) {
  return host_dir == "/" ? "/" + name : host_dir + "/" + name;
}

std::optional<std::string> current_host_dir() {
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer) || buffer[0] != '/') return std::nullopt;
  return std::string(buffer);
}

// Success does not mean that the file exists: when only the last name is missing, the result is
// none with `listed` false and the host path a new file would get. A missing directory on the way
// is path_not_found.
int locate(std::string_view path, location& out) {
  if (path.empty()) return error::file_not_found;
  if (path.size() > longest_dos_path) return error::path_not_found;
  if (path.size() >= 2 && path[1] == ':') {
    if (names::upper(path[0]) != 'C') return error::invalid_drive;
    // What follows the drive may still be relative: "C:A.TXT" starts at the current directory,
    // "C:\A.TXT" at the root.
    path.remove_prefix(2);
  }
  std::string dir;
  if (!path.empty() && is_separator(path.front())) {
    dir = "/";
  } else if (const auto cwd = current_host_dir()) {
    dir = *cwd;
  } else {
    return error::path_not_found;
  }

  std::vector<std::string_view> components;
  for (std::size_t start = 0; start < path.size();) {
    std::size_t end = start;
    while (end < path.size() && !is_separator(path[end])) ++end;
    // Empty components are dropped, so doubled and trailing separators do not matter: "A\\B\"
    // gives A and B.
    if (end > start) components.push_back(path.substr(start, end - start));
    start = end + 1;
  }

  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    if (components[i] == ".") continue;
    if (components[i] == "..") {
      // This cuts the host path as text, without following links. A name before it has already
      // been checked to be a directory.
      dir = parent_of(dir);
      continue;
    }
    const std::string name = names::trimmed(components[i]);
    if (!valid_name(name)) return error::path_not_found;
    auto& listing = listing_of(dir);
    if (listing.refresh_for(name) != error::none) return error::path_not_found;
    std::string host;
    const entry* found = listing.find(name, host);
    // A miss counts as a free name only if the directory itself is still there.
    if (!found && listing.present() != error::none) return error::path_not_found;
    if (host.empty() || host.size() > NAME_MAX) return error::path_not_found;
    if (last) {
      out.dir = dir;
      out.name = host;
      out.host_path = join(dir, host);
      out.listed = found != nullptr;
      out.type = found ? found->type : kind::regular;
      return error::none;
    }
    if (!found || found->type != kind::directory) return error::path_not_found;
    dir = join(dir, host);
    if (dir.size() >= PATH_MAX) return error::path_not_found;
  }
  // The path names a directory by "." or "..", or the root.
  if (listing_of(dir).present() != error::none) return error::path_not_found;
  set_directory(out, dir);
  return error::none;
}

int list(const std::string& host_dir, std::vector<entry>& out) {
  auto& listing = listing_of(host_dir);
  if (const int error = listing.refresh(); error != error::none) return error;
  // Cleared only after the refresh succeeded, so a failure leaves the caller's list as it was.
  out.clear();
  for (const entry& e : listing.entries())
    if (!e.gone) out.push_back(e);
  return error::none;
}

std::string dos_name(const std::string& host_dir, const std::string& host_name) {
  auto& listing = listing_of(host_dir);
  listing.refresh_for_host(host_name);
  return listing.name_of(host_name);
}

void changed(const std::string& host_dir) { listing_of(host_dir).invalidate(); }

void removed(const std::string& host_dir, const std::string& host_name) {
  listing_of(host_dir).remove(host_name);
}

void added(const std::string& host_dir, const std::string& host_name, kind type) {
  listing_of(host_dir).add(host_name, type);
}

}  // namespace dos::view
