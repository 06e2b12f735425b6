#include "platform/runtime/file_replacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {

namespace {

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The owner goes first, since a change of owner clears the set-id bits; a
// user who may not give the file away keeps it as their own.
int take_owner_and_mode(int descriptor, int model) {
  if (model < 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(descriptor, 0666 & ~mask) == 0 ? 0 : errno;
  }
  struct stat st{};
  if (::fstat(model, &st) != 0) return errno;
  struct stat own{};
  if (::fstat(descriptor, &own) != 0) return errno;
  if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) && ::fchown(descriptor, st.st_uid, st.st_gid) != 0 &&
      errno != EPERM)
    return errno;
  return ::fchmod(descriptor, st.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

bool replacements_durable() {
  const char* value = std::getenv("SUITE_NO_FSYNC");
  return value == nullptr || std::string_view(value).empty() || std::string_view(value) == "0";
}

std::string temporary_name_for(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + "." + path.substr(name) + ".partial";
}

int sync_folder_of(const std::string& path) {
  const int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  // Some file systems cannot sync a folder; the rename is then as lasting
  // as they make it.
  const int error = ::fsync(folder) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
  ::close(folder);
  return error;
}

file_replacement::file_replacement(file_replacement&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      identity_(other.identity_),
      pending_(std::exchange(other.pending_, false)) {}

file_replacement::~file_replacement() { abandon(); }

int file_replacement::begin(const std::string& target, int model) {
  abandon();
  target_ = target;
  temporary_ = temporary_name_for(target);
  if (const int error = remove_unheld(temporary_); error != 0) return error;
  int descriptor = -1;
  if (const int error = create_held(temporary_, 0600, descriptor); error != 0) return error;
  descriptor_ = descriptor;
  struct stat own{};
  if (::fstat(descriptor_, &own) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    close();
    return error;
  }
  identity_ = {static_cast<std::uint64_t>(own.st_dev), static_cast<std::uint64_t>(own.st_ino)};
  pending_ = true;
  if (const int error = take_owner_and_mode(descriptor_, model); error != 0) {
    abandon();
    return error;
  }
  return 0;
}

int file_replacement::finish() {
  if (descriptor_ >= 0 && replacements_durable() && ::fsync(descriptor_) != 0) return errno;
  return 0;
}

void file_replacement::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

bool file_replacement::still_ours() const {
  struct stat st{};
  return ::lstat(temporary_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         file_identity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} == identity_;
}

int file_replacement::place(bool must_be_free) {
  // Only the file written here takes the name, never what another program
  // put at the temporary name meanwhile.
  if (!still_ours()) {
    pending_ = false;
    close();
    return file_in_use;
  }
  int renamed = must_be_free ? ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE)
                             : ::rename(temporary_.c_str(), target_.c_str());
  // A file system that cannot refuse a taken name: the name was free a
  // moment ago, which is all an exclusive create would have known.
  if (renamed != 0 && must_be_free && errno == EINVAL) renamed = ::rename(temporary_.c_str(), target_.c_str());
  if (renamed != 0) {
    const int error = errno;
    abandon();
    return error;
  }
  pending_ = false;
  close();
  return replacements_durable() ? sync_folder_of(target_) : 0;
}

void file_replacement::abandon() {
  if (pending_ && still_ours()) ::unlink(temporary_.c_str());
  pending_ = false;
  close();
}

}  // namespace platform
