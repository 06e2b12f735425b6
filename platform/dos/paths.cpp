// The current directory and the way paths cross between the host and the
// DOS view: command-line arguments in, host paths out.
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/internal/errors.h"
#include "platform/dos/internal/view.h"
#include "platform/dos/names.h"
#include "platform/runtime/terminal_charset.h"

namespace dos {

namespace {

std::vector<std::string> host_components(std::string_view host_path) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start <= host_path.size();) {
    const auto slash = std::min(host_path.find('/', start), host_path.size());
    if (slash > start) out.emplace_back(host_path.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

// An absolute path without "." and "..", as the host would walk it when
// no component is a link.
std::vector<std::string> normalized(std::vector<std::string> components) {
  std::vector<std::string> out;
  for (auto& c : components) {
    if (c == ".") continue;
    if (c == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// A component the user typed keeps its spelling when DOS, comparing
// without regard to case, reaches the same entry through it; otherwise it
// becomes the DOS name it is listed under.
std::string spelled(const std::string& host_dir, const std::string& host_name) {
  const std::string dos_name = view::dos_name(host_dir, host_name);
  std::string typed = terminal_charset::of_user_locale().to_cp866(host_name, '_');
  return names::upper(typed) == dos_name ? typed : dos_name;
}

std::string relative_dos_path(std::string host_dir, const std::vector<std::string>& components) {
  std::string out;
  for (const auto& c : components) {
    if (!out.empty()) out += '\\';
    if (c == "." || c == "..") {
      out += c;
      if (c == "..") host_dir = host_dir.substr(0, std::max<std::size_t>(1, host_dir.rfind('/')));
      continue;
    }
    out += spelled(host_dir, c);
    host_dir = view::join(host_dir, c);
  }
  return out;
}

std::string absolute_dos_path(const std::vector<std::string>& components) {
  std::string out = "C:";
  std::string host_dir = "/";
  for (const auto& c : components) {
    out += '\\';
    out += view::dos_name(host_dir, c);
    host_dir = view::join(host_dir, c);
  }
  if (components.empty()) out += '\\';
  return out;
}

}  // namespace

int change_dir(std::string_view path) {
  view::location where;
  if (const int error = view::locate(path, where); error != error::none) return error;
  if (!where.listed || where.type != view::kind::directory) return error::path_not_found;
  if (chdir(where.host_path.c_str()) != 0) return errno == ENOENT ? error::path_not_found : last_error();
  return error::none;
}

int current_dir(int drive, std::string& path) {
  if (drive != 0 && drive != 3) return error::invalid_drive;
  const auto cwd = view::current_host_dir();
  if (!cwd) return error::path_not_found;
  path = absolute_dos_path(host_components(*cwd)).substr(3);
  return error::none;
}

std::string from_host_argument(std::string_view host_path) {
  if (host_path.empty()) return {};
  auto components = host_components(host_path);
  const auto cwd = view::current_host_dir();
  if (host_path.front() != '/') {
    if (!cwd) return terminal_charset::of_user_locale().to_cp866(host_path, '_');
    return relative_dos_path(*cwd, components);
  }
  components = normalized(std::move(components));
  if (cwd) {
    const auto here = host_components(*cwd);
    if (components.size() > here.size() && std::equal(here.begin(), here.end(), components.begin()))
      return relative_dos_path(*cwd, {components.begin() + here.size(), components.end()});
  }
  return absolute_dos_path(components);
}

int to_host_path(std::string_view dos_path, std::string& host_path) {
  view::location where;
  if (const int error = view::locate(dos_path, where); error != error::none) return error;
  host_path = where.host_path;
  return error::none;
}

}  // namespace dos
