// Files a program holds while it works on them, so that two programs never
// rewrite one file at once: a file it creates is its own (an exclusive lock)
// from the moment it exists, and a text it rewrites is locked itself (the
// file, whatever name reached it) before its first byte is read. Every
// program of the suite takes and honours the same lock.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/runtime/streams.h"

namespace platform {

// Our own refusal of a file another program holds (it is rewriting it, or
// still writing it); never a system number.
inline constexpr int file_in_use = -2;

// Removes what an earlier run left at a name it is about to create anew:
// only a plain file the user may write, and only while no one holds it.
// Gives 0 (also when nothing was there), `not_a_regular_file` (a link, a
// directory, a FIFO, anything else is left as it is), EACCES (read-only),
// `file_in_use`, or the system's number.
int remove_unheld(const std::string& path);

// Creates `path` as a new file (never through a link or over anything),
// permission bits `mode` under the umask, and holds it. Gives 0 with the
// descriptor in `descriptor`, EEXIST when something appeared at the name,
// `file_in_use`, or the system's number.
int create_held(const std::string& path, unsigned mode, int& descriptor);

// The lock on a text being rewritten, on the file itself: another name of
// it (a link, a hard link, "./") meets the same lock.
class text_lock {
 public:
  text_lock() = default;
  text_lock(text_lock&& other) noexcept;
  text_lock& operator=(text_lock&& other) noexcept;
  text_lock(const text_lock&) = delete;
  text_lock& operator=(const text_lock&) = delete;
  ~text_lock();

  // Locks the regular file `path` reaches, links followed, without
  // waiting. Gives 0; `file_in_use` when another program holds it, or when
  // the name no longer reaches the file locked (another program has just
  // put new contents in its place); `not_a_regular_file`; or the system's
  // number (ENOENT for a missing file).
  int take(const std::string& path);
  bool held() const { return descriptor_ >= 0; }
  // Read-only, on the locked file; valid while the lock is held.
  int descriptor() const { return descriptor_; }
  const file_identity& identity() const { return identity_; }
  // True while `path` still reaches the locked file.
  bool reached_by(const std::string& path) const;
  // True while the locked file has the size and modification time it had
  // when the lock was taken: no program that ignores the lock (an editor,
  // `cat >>`) has written it meanwhile.
  bool unchanged() const;

 private:
  struct stamp {
    std::int64_t size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const stamp&) const = default;
  };
  static stamp stamp_of(const struct stat& st);
  void release();

  int descriptor_ = -1;
  file_identity identity_;
  stamp taken_;
};

}  // namespace platform
