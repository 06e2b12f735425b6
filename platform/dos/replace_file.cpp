#include "platform/dos/replace_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>

#include "platform/dos/internal/errors.h"
#include "platform/dos/internal/handles.h"
#include "platform/dos/internal/view.h"
#include "platform/dos/names.h"

namespace dos {

namespace {

using file_key = std::pair<std::uint64_t, std::uint64_t>;

file_key key_of(const platform::file_identity& identity) { return {identity.device, identity.inode}; }
file_key key_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The backups this process made, by host path: the file each is, and the
// host path of the text whose previous contents it holds. A second text
// that would get the same backup name (one stem, two extensions; an alias
// that moved) must not replace it.
struct made_backup {
  file_key file;
  std::string text;
};
std::map<std::string, made_backup>& backups_made() {
  static std::map<std::string, made_backup> made;
  return made;
}

std::string name_in(const std::string& host_path) { return host_path.substr(host_path.rfind('/') + 1); }

// A rename that never replaces an entry, on file systems that cannot
// refuse one too.
int rename_to_free_name(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  struct stat st{};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A file system without hard links: the text itself moves to the backup
// name, and for a moment the name holds nothing (never a partial text).
bool links_unsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

int duplicate_into(int descriptor, open_mode mode, handle& h) {
  const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return last_error();
  return adopt_descriptor(copy, mode, h);
}

}  // namespace

std::string host_stem_name(std::string_view dos_path, std::string_view extension) {
  view::location where;
  if (view::locate(dos_path, where) != error::none || !where.listed || names::short_form(where.name)) return {};
  // A leading dot hides a host file; it does not start its extension.
  const std::string host = where.name.substr(0, where.name.find('.', 1)) + "." + std::string(extension);
  const auto separator = dos_path.find_last_of("\\:");
  const std::string_view folder = separator == std::string_view::npos ? "" : dos_path.substr(0, separator + 1);
  return std::string(folder) + view::dos_name(where.dir, host);
}

// The temporary file is gone either way; a listing read while it was there
// must not keep it.
replace_file::~replace_file() {
  put_backup_back();
  if (!dir_.empty()) view::removed(dir_, name_in(replacement_.temporary()));
}

int replace_file::begin(std::string_view dos_path, handle& target, int model) {
  view::location where;
  if (const int error = view::locate(dos_path, where); error != error::none) return error;
  dir_ = where.dir;
  name_ = where.name;
  host_path_ = where.host_path;
  if (const int error = replacement_.begin(host_path_, model); error != 0) return from_held_file_error(error);
  return duplicate_into(replacement_.descriptor(), open_mode::read_write, target);
}

int replace_file::begin_rewrite(std::string_view dos_path, handle& source, handle& target, std::string_view backup) {
  view::location where;
  if (const int error = view::locate(dos_path, where); error != error::none) return error;
  if (!where.listed) return error::file_not_found;
  if (where.type != view::kind::regular) return error::access_denied;
  if (const int error = lock_.take(where.host_path); error != 0)
    return error == ENOENT ? error::file_not_found : from_held_file_error(error);
  host_path_ = where.host_path;
  rewriting_ = true;
  if (!backup.empty()) {
    view::location backup_at;
    if (const int error = view::locate(backup, backup_at); error != error::none) return error;
    if (const int error = check_backup(backup_at.host_path); error != error::none) return error;
  }
  if (const int error = begin(dos_path, target, lock_.descriptor()); error != error::none) return error;
  return duplicate_into(lock_.descriptor(), open_mode::read, source);
}

int replace_file::begin_output(std::string_view dos_path, handle& target, handle model) {
  view::location where;
  if (const int error = view::locate(dos_path, where); error != error::none) return error;
  struct stat st{};
  name_was_free_ = ::lstat(where.host_path.c_str(), &st) != 0;
  if (name_was_free_ && errno != ENOENT) return last_error();
  if (!name_was_free_) {
    if (!S_ISREG(st.st_mode)) return error::access_denied;
    // A file the user may write but not read cannot be locked; it is
    // replaced as it always was.
    if (const int error = lock_.take(where.host_path); error != 0 && error != EACCES)
      return from_held_file_error(error);
  }
  return begin(dos_path, target, model >= 0 ? host_descriptor(model) : lock_.held() ? lock_.descriptor() : -1);
}

int replace_file::finish() {
  const int error = replacement_.finish();
  // A program may write many results before it puts them in place (the
  // parts of a text); their files wait closed. A text's new contents stay
  // held until they are its own.
  if (!rewriting_) replacement_.close();
  return error == 0 ? error::none : from_errno(error);
}

int replace_file::check_backup(const std::string& backup_host) {
  struct stat st{};
  if (::lstat(backup_host.c_str(), &st) != 0) return errno == ENOENT ? error::none : last_error();
  if (!S_ISREG(st.st_mode)) return error::access_denied;
  const auto made = backups_made().find(backup_host);
  if (made == backups_made().end() || made->second.file != key_of(st) || made->second.text == host_path_)
    return error::none;
  clashing_text_ = name_in(made->second.text);
  return error::access_denied;
}

int replace_file::make_backup(const std::string& backup_host) {
  if (const int error = check_backup(backup_host); error != error::none) return error;
  // Only the file this run read becomes the backup, never one put at the
  // text's name behind the lock's back, nor one written meanwhile by a
  // program that ignores the lock (its bytes would be only in the backup).
  if (!lock_.reached_by(host_path_) || !lock_.unchanged()) return error::sharing_violation;
  backup_host_ = backup_host;
  struct stat st{};
  if (::lstat(backup_host.c_str(), &st) == 0) {
    if (key_of(st) == key_of(lock_.identity())) {
      // A link a stopped run made: the text itself, nothing to keep.
      if (::unlink(backup_host.c_str()) != 0) return last_error();
    } else {
      std::string aside = backup_host;
      int error = EEXIST;
      for (char digit = '0'; digit <= '9' && error == EEXIST; ++digit) {
        aside.back() = digit;
        error = rename_to_free_name(backup_host, aside);
      }
      if (error == EEXIST) stuck_backup_ = name_in(backup_host);
      if (error != 0) return error == EEXIST ? error::access_denied : from_errno(error);
      aside_host_ = aside;
      view::added(dir_, name_in(aside), view::kind::regular);
    }
    view::removed(dir_, name_in(backup_host));
  }
  if (::link(host_path_.c_str(), backup_host.c_str()) == 0) {
    backup_linked_ = true;
  } else if (links_unsupported(errno) && rename_to_free_name(host_path_, backup_host) == 0) {
    backup_renamed_ = true;
  } else {
    const int error = last_error();
    put_backup_back();
    return error;
  }
  view::added(dir_, name_in(backup_host), view::kind::regular);
  return error::none;
}

int replace_file::commit(std::string_view backup) {
  if (rewriting_ && backup.empty() && !lock_.unchanged()) return error::sharing_violation;
  if (!backup.empty()) {
    view::location backup_at;
    if (const int error = view::locate(backup, backup_at); error != error::none) return error;
    if (const int error = make_backup(backup_at.host_path); error != error::none) return error;
  }
  if (const int error = replacement_.place(name_was_free_); error != 0) {
    put_backup_back();
    return from_held_file_error(error);
  }
  view::added(dir_, name_, view::kind::regular);
  if (backup_linked_ || backup_renamed_) backups_made()[backup_host_] = {key_of(lock_.identity()), host_path_};
  if (!aside_host_.empty()) {
    ::unlink(aside_host_.c_str());
    view::removed(dir_, name_in(aside_host_));
  }
  aside_host_.clear();
  backup_linked_ = backup_renamed_ = false;
  lock_ = {};
  return error::none;
}

// Undoes make_backup: the text's name and the older backup as they were.
void replace_file::put_backup_back() noexcept {
  struct stat st{};
  if (backup_linked_ && ::lstat(backup_host_.c_str(), &st) == 0 && key_of(st) == key_of(lock_.identity()) &&
      ::unlink(backup_host_.c_str()) == 0)
    view::removed(dir_, name_in(backup_host_));
  if (backup_renamed_) ::rename(backup_host_.c_str(), host_path_.c_str());
  if (!aside_host_.empty() && rename_to_free_name(aside_host_, backup_host_) == 0) {
    view::removed(dir_, name_in(aside_host_));
    view::added(dir_, name_in(backup_host_), view::kind::regular);
  }
  aside_host_.clear();
  backup_linked_ = backup_renamed_ = false;
}

}  // namespace dos
