#include "platform/runtime/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

output_file::output_file(stream file, placing how, file_replacement replacement, text_lock held)
    : file_(std::move(file)), how_(how), replacement_(std::move(replacement)), held_(std::move(held)) {}

output_file::output_file(output_file&& other) noexcept
    : file_(std::move(other.file_)),
      how_(other.how_),
      replacement_(std::move(other.replacement_)),
      held_(std::move(other.held_)),
      committed_(std::exchange(other.committed_, true)),
      error_(other.error_) {}

// An uncommitted replacement removes its temporary file as it goes.
output_file::~output_file() = default;

bool output_file::commit() {
  committed_ = true;
  if (how_ == placing::direct) {
    if (file_.close()) return true;
    error_ = file_.error();
    return false;
  }
  // On the disk before it takes the old file's place, where a crash must
  // leave one whole file or the other.
  error_ = replacement_.finish();
  if (error_ == 0 && !file_.close()) error_ = file_.error();
  // A program that ignores the lock wrote the file meanwhile: its bytes
  // are not in the new contents.
  if (error_ == 0 && held_.held() && !held_.unchanged()) error_ = file_in_use;
  if (error_ != 0) {
    replacement_.abandon();
    return false;
  }
  error_ = replacement_.place(how_ == placing::fresh_name);
  return error_ == 0;
}

output_result output_file::replacing(const std::string& target, stream_mode mode, placing how, text_lock held) {
  file_replacement replacement;
  if (const int error = replacement.begin(target, held.held() ? held.descriptor() : -1); error != 0)
    return {std::nullopt, error};
  // The stream writes through a descriptor of its own; the replacement
  // keeps the file held through its one until the file is in place.
  const int descriptor = ::fcntl(replacement.descriptor(), F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) return {std::nullopt, errno};
  return {output_file(stream(descriptor, mode, true), how, std::move(replacement), std::move(held)), 0};
}

output_result output_file::create(const std::string& path, stream_mode mode, text_lock held) {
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
    return {output_file(stream(descriptor, mode, true), placing::direct, {}, {}), 0};
  }
  if (exists && !S_ISREG(found.st_mode)) return {std::nullopt, not_a_regular_file};
  if (!exists) return replacing(path, mode, placing::fresh_name, {});
  if (::access(path.c_str(), W_OK) != 0) return {std::nullopt, errno};
  // A file the user may write but not read cannot be locked; it is
  // replaced as it always was.
  if (!held.held())
    if (const int error = held.take(path); error != 0 && error != EACCES) return {std::nullopt, error};
  if (held.held() && !held.reached_by(path)) return {std::nullopt, file_in_use};
  return replacing(path, mode, placing::over_old, std::move(held));
}

output_result output_file::replace_in_place(const std::string& path, stream_mode mode, text_lock held) {
  std::error_code failure;
  // The file a link points to is the one replaced; the link stays.
  const std::filesystem::path target = std::filesystem::canonical(path, failure);
  if (failure) return {std::nullopt, failure.value()};
  if (::access(target.c_str(), W_OK) != 0) return {std::nullopt, errno};
  if (!held.held())
    if (const int error = held.take(target); error != 0) return {std::nullopt, error};
  if (!held.reached_by(target)) return {std::nullopt, file_in_use};
  return replacing(target, mode, placing::over_old, std::move(held));
}

}  // namespace platform
