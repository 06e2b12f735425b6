// DOS file handles over host file descriptors: open, create, read, write,
// seek, size, time stamp and close. Only regular files are files; a device,
// FIFO or socket is refused before anything could block on it. A file is
// only ever created new, so no write reaches a file through a link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/internal/errors.h"
#include "platform/dos/internal/handles.h"
#include "platform/dos/internal/stat.h"
#include "platform/dos/internal/view.h"
#include "platform/runtime/held_files.h"

namespace dos {

namespace {

struct open_file {
  int fd;
  open_mode mode;
};

// Handles 0 to 4 are the standard devices on DOS; files start above them.
constexpr handle first_handle = 5;
constexpr std::size_t handle_limit = 250;

std::vector<std::optional<open_file>>& handles() {
  static std::vector<std::optional<open_file>> table;
  return table;
}

std::optional<std::uint64_t>& write_budget() {
  static std::optional<std::uint64_t> budget;
  return budget;
}

open_file* find(handle h) {
  auto& table = handles();
  if (h < first_handle || static_cast<std::size_t>(h - first_handle) >= table.size()) return nullptr;
  auto& slot = table[h - first_handle];
  return slot ? &*slot : nullptr;
}

int add(open_file file, handle& h) {
  auto& table = handles();
  auto free_slot = std::find(table.begin(), table.end(), std::nullopt);
  if (free_slot == table.end()) {
    if (table.size() == handle_limit) {
      ::close(file.fd);
      return error::too_many_open_files;
    }
    free_slot = table.insert(table.end(), std::nullopt);
  }
  *free_slot = file;
  h = first_handle + static_cast<handle>(free_slot - table.begin());
  return error::none;
}

int host_flags(open_mode mode) {
  switch (mode) {
    case open_mode::read: return O_RDONLY;
    case open_mode::write: return O_WRONLY;
    case open_mode::read_write: return O_RDWR;
  }
  return O_RDONLY;
}

// Opening never waits: O_NONBLOCK keeps a FIFO or a device from holding the
// call, and what turns out not to be a regular file is closed again. On a
// regular file the flag changes nothing, so it stays.
constexpr int guard_flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Checks what a fresh descriptor stands for; closes it when DOS would
// refuse it. The owner's write bit is DOS's read-only attribute, and it
// binds even where the host would let the user write anyway.
int accept(int fd, bool for_writing) {
  struct stat st {};
  int error = error::none;
  if (fstat(fd, &st) != 0)
    error = last_error();
  else if (!S_ISREG(st.st_mode) || (for_writing && !(st.st_mode & S_IWUSR)))
    error = error::access_denied;
  if (error != error::none) ::close(fd);
  return error;
}

int locate_file(std::string_view path, view::location& where) {
  if (const int error = view::locate(path, where); error != error::none) return error;
  if (where.listed && where.type != view::kind::regular) return error::access_denied;
  return error::none;
}

int create_new(std::string_view path, handle& h) {
  view::location where;
  if (const int error = locate_file(path, where); error != error::none) return error;
  // What an earlier run left at the name goes first, so that nothing is
  // ever written through an entry found there; whatever appeared at the
  // name since the removal is refused as it is.
  if (const int error = platform::remove_unheld(where.host_path); error != 0) return from_held_file_error(error);
  int fd = -1;
  const int created = platform::create_held(where.host_path, 0666, fd);
  // A file is at the name now: ours, or when held, the one another program
  // made there in between.
  if (created == 0 || created == platform::file_in_use) view::added(where.dir, where.name, view::kind::regular);
  if (created != 0) return from_held_file_error(created);
  return add({fd, open_mode::read_write}, h);
}

}  // namespace

int open(std::string_view path, open_mode mode, handle& h) {
  view::location where;
  if (const int error = locate_file(path, where); error != error::none) return error;
  if (!where.listed) return error::file_not_found;
  const int fd = ::open(where.host_path.c_str(), host_flags(mode) | guard_flags);
  if (fd < 0) return last_error();
  if (const int error = accept(fd, mode != open_mode::read); error != error::none) return error;
  return add({fd, mode}, h);
}

int adopt_descriptor(int descriptor, open_mode mode, handle& h) { return add({descriptor, mode}, h); }

int host_descriptor(handle h) {
  const open_file* file = find(h);
  return file ? file->fd : -1;
}

int from_held_file_error(int error) {
  switch (error) {
    case platform::file_in_use: return error::sharing_violation;
    case platform::not_a_regular_file:
    case EEXIST: return error::access_denied;
    case ENOENT: return error::path_not_found;
    default: return from_errno(error);
  }
}

int create(std::string_view path, handle& h) { return create_new(path, h); }

int duplicate(handle h, handle& copy) {
  const open_file* file = find(h);
  if (!file) return error::invalid_handle;
  const int fd = fcntl(file->fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return last_error();
  return add({fd, file->mode}, copy);
}

int read(handle h, void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  const open_file* file = find(h);
  if (!file) return error::invalid_handle;
  if (file->mode == open_mode::write) return error::access_denied;
  auto* out = static_cast<char*>(buffer);
  while (got < count) {
    const ssize_t n = ::read(file->fd, out + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return last_error();
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return error::none;
}

int write(handle h, const void* buffer, std::size_t count) {
  const open_file* file = find(h);
  if (!file) return error::invalid_handle;
  if (file->mode == open_mode::read) return error::access_denied;
  auto& budget = write_budget();
  const std::size_t allowed = budget ? std::min<std::uint64_t>(count, *budget) : count;
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  int error = error::none;
  while (done < allowed) {
    const ssize_t n = ::write(file->fd, in + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? last_error() : error::disk_write;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (budget) *budget -= done;
  if (error == error::none && done < count) error = error::disk_write;
  return error;
}

int seek(handle h, std::int64_t offset, seek_from from, std::int64_t& position) {
  const open_file* file = find(h);
  if (!file) return error::invalid_handle;
  const int whence = from == seek_from::start ? SEEK_SET : from == seek_from::current ? SEEK_CUR : SEEK_END;
  const off_t result = lseek(file->fd, offset, whence);
  if (result < 0) return errno == EINVAL ? error::seek_error : last_error();
  position = result;
  return error::none;
}

int file_size(handle h, std::int64_t& size) {
  const open_file* file = find(h);
  if (!file) return error::invalid_handle;
  struct stat st {};
  if (fstat(file->fd, &st) != 0) return last_error();
  size = st.st_size;
  return error::none;
}

int get_time(handle h, std::uint32_t& packed) {
  const open_file* file = find(h);
  if (!file) return error::invalid_handle;
  struct stat st {};
  if (fstat(file->fd, &st) != 0) return last_error();
  packed = packed_time(st.st_mtime);
  return error::none;
}

int close(handle h) {
  const open_file* file = find(h);
  if (!file) return error::invalid_handle;
  const int fd = file->fd;
  handles()[h - first_handle].reset();
  // The descriptor is gone whatever close says; only a late write error
  // (a full disk on a network file system) is worth reporting.
  if (::close(fd) != 0 && errno != EINTR) return last_error();
  return error::none;
}

namespace fault {
void fail_writes_after(std::uint64_t bytes) { write_budget() = bytes; }
void clear() { write_budget().reset(); }
}  // namespace fault

}  // namespace dos
