#include "platform/runtime/output_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// What the user's umask leaves of 0666, as a new file made by open() gets.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Puts the new file where the old name is, or fails when something has
// appeared under a name that was free when the output was opened.
int rename_into_place(const char* temporary, const char* target, bool must_be_free) {
  if (!must_be_free) return ::rename(temporary, target);
  const int renamed = ::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_NOREPLACE);
  // A file system that cannot refuse a taken name: the name was free a
  // moment ago, which is all an open() without O_EXCL would have known.
  if (renamed != 0 && errno == EINVAL) return ::rename(temporary, target);
  return renamed;
}

}  // namespace

output_file::output_file(stream file, placing how, std::string temporary_path, std::string target_path,
                         bool durable)
    : file_(std::move(file)),
      how_(how),
      temporary_path_(std::move(temporary_path)),
      target_path_(std::move(target_path)),
      durable_(durable) {}

output_file::output_file(output_file&& other) noexcept
    : file_(std::move(other.file_)),
      how_(other.how_),
      temporary_path_(std::move(other.temporary_path_)),
      target_path_(std::move(other.target_path_)),
      durable_(other.durable_),
      committed_(std::exchange(other.committed_, true)),
      error_(other.error_) {}

output_file::~output_file() {
  if (!committed_ && how_ != placing::direct) ::unlink(temporary_path_.c_str());
}

bool output_file::commit() {
  committed_ = true;
  if (how_ == placing::direct) {
    if (file_.close()) return true;
    error_ = file_.error();
    return false;
  }
  // On the disk before it takes the old file's place, where a crash must
  // leave one whole file or the other.
  const bool written = (!durable_ || file_.sync()) && file_.close();
  if (written &&
      rename_into_place(temporary_path_.c_str(), target_path_.c_str(), how_ == placing::fresh_name) == 0)
    return true;
  error_ = written ? errno : file_.error();
  ::unlink(temporary_path_.c_str());
  return false;
}

namespace {

// A fresh file beside `target`, exclusively created under a name of its
// own; it takes the permission bits and owner of `old` when there is one.
int create_beside(const std::filesystem::path& target, const struct stat* old, std::string& temporary) {
  std::filesystem::path directory = target.parent_path();
  if (directory.empty()) directory = ".";
  temporary = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return -1;
  // The owner is kept where the system lets us (it does for the superuser),
  // before the mode, since a change of owner clears the set-id bits.
  const bool prepared =
      old == nullptr ? ::fchmod(descriptor, new_file_mode()) == 0
                     : (::fchown(descriptor, old->st_uid, old->st_gid) == 0 || errno == EPERM) &&
                           ::fchmod(descriptor, old->st_mode & 07777) == 0;
  if (prepared) return descriptor;
  const int error = errno;
  ::close(descriptor);
  ::unlink(temporary.c_str());
  errno = error;
  return -1;
}

}  // namespace

output_result output_file::create(const std::string& path, stream_mode mode, bool durable) {
  struct stat found {};
  const bool exists = ::lstat(path.c_str(), &found) == 0;
  if (!exists && errno != ENOENT) return {std::nullopt, errno};
  if (exists && S_ISDIR(found.st_mode)) return {std::nullopt, EISDIR};
  if (exists && (S_ISCHR(found.st_mode) || S_ISBLK(found.st_mode))) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return {std::nullopt, errno};
    // Whatever took the device's place since it was looked at is not
    // written into.
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || opened.st_rdev != found.st_rdev ||
        (opened.st_mode & S_IFMT) != (found.st_mode & S_IFMT)) {
      ::close(descriptor);
      return {std::nullopt, not_a_regular_file};
    }
    return {output_file(stream(descriptor, mode, true), placing::direct, {}, path, false), 0};
  }
  if (exists && !S_ISREG(found.st_mode)) return {std::nullopt, not_a_regular_file};
  if (exists && ::access(path.c_str(), W_OK) != 0) return {std::nullopt, errno};
  std::string temporary;
  const int descriptor = create_beside(path, exists ? &found : nullptr, temporary);
  if (descriptor < 0) return {std::nullopt, errno};
  return {output_file(stream(descriptor, mode, true), exists ? placing::over_old : placing::fresh_name,
                      temporary, path, durable),
          0};
}

output_result output_file::replace_in_place(const std::string& path, stream_mode mode) {
  std::error_code failure;
  // The file a link points to is the one replaced; the link stays.
  const std::filesystem::path target = std::filesystem::canonical(path, failure);
  if (failure) return {std::nullopt, failure.value()};
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0 || ::access(target.c_str(), W_OK) != 0) return {std::nullopt, errno};
  std::string temporary;
  const int descriptor = create_beside(target, &old, temporary);
  if (descriptor < 0) return {std::nullopt, errno};
  return {output_file(stream(descriptor, mode, true), placing::over_old, temporary, target.string(), true), 0};
}

}  // namespace platform
