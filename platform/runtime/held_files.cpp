#include "platform/runtime/held_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

namespace {

// Opening never waits on a FIFO or a device, and a regular file does not
// mind the flag.
constexpr int guard_flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

file_identity identity_from(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool try_lock(int descriptor) { return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

}  // namespace

int remove_unheld(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(st.st_mode)) return not_a_regular_file;
  if (!(st.st_mode & S_IWUSR)) return EACCES;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | guard_flags);
  if (descriptor < 0 && errno != EACCES) return errno == ELOOP ? not_a_regular_file : errno;
  // An unreadable file cannot be locked, and so is taken as held by no one.
  if (descriptor >= 0 && !try_lock(descriptor)) {
    ::close(descriptor);
    return file_in_use;
  }
  const int error = ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
  if (descriptor >= 0) ::close(descriptor);
  return error;
}

int create_held(const std::string& path, unsigned mode, int& descriptor) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | guard_flags, mode & 0777);
  if (fd < 0) return errno;
  // Locked right after the exclusive create, the file could be one another
  // program removed in between as stale: the name must still reach it.
  struct stat own{}, named{};
  if (!try_lock(fd) || ::fstat(fd, &own) != 0 || ::lstat(path.c_str(), &named) != 0 ||
      identity_from(own) != identity_from(named)) {
    ::close(fd);
    return file_in_use;
  }
  descriptor = fd;
  return 0;
}

text_lock::text_lock(text_lock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), identity_(other.identity_), taken_(other.taken_) {}

text_lock& text_lock::operator=(text_lock&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    identity_ = other.identity_;
    taken_ = other.taken_;
  }
  return *this;
}

text_lock::~text_lock() { release(); }

void text_lock::release() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

int text_lock::take(const std::string& path) {
  release();
  const int descriptor = ::open(path.c_str(), O_RDONLY | guard_flags);
  if (descriptor < 0) return errno;
  struct stat st{};
  int error = 0;
  if (::fstat(descriptor, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = not_a_regular_file;
  else if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    error = errno == EWOULDBLOCK ? file_in_use : errno;
  if (error != 0) {
    ::close(descriptor);
    return error;
  }
  descriptor_ = descriptor;
  identity_ = identity_from(st);
  taken_ = stamp_of(st);
  // A rewriter that held the lock until a moment ago has put its new text
  // under the name: the file locked here is its old one, read by no one.
  if (!reached_by(path)) {
    release();
    return file_in_use;
  }
  return 0;
}

text_lock::stamp text_lock::stamp_of(const struct stat& st) {
  return {static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

bool text_lock::unchanged() const {
  struct stat st{};
  return held() && ::fstat(descriptor_, &st) == 0 && stamp_of(st) == taken_;
}

bool text_lock::reached_by(const std::string& path) const {
  struct stat st{};
  return held() && ::stat(path.c_str(), &st) == 0 && identity_from(st) == identity_;
}

}  // namespace platform
