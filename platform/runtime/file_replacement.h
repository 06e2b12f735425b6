// The one way the suite's programs replace a file: the new contents are
// written beside it under a temporary name, made to last on the disk, and
// renamed over the name only when complete, so that at every instant the
// name holds the whole old file or the whole new one, whatever stops the
// program. A kill leaves the temporary file beside the name; the next run
// that replaces the same name removes it.
#pragma once

#include <string>

#include "platform/runtime/held_files.h"

namespace platform {

// Whether replacements wait for the disk: the new file and then its
// folder are synced before the new contents count as in place. On, unless
// the environment variable SUITE_NO_FSYNC is set to anything but "" or "0"
// (for bulk runs on copies, where a crash costs only a rerun).
bool replacements_durable();

// The name the new contents of `path` are written under: ".NAME.partial"
// beside it.
std::string temporary_name_for(const std::string& path);

// Syncs the folder that holds `path`, so that a rename in it lasts.
int sync_folder_of(const std::string& path);

class file_replacement {
 public:
  file_replacement() = default;
  file_replacement(file_replacement&& other) noexcept;
  file_replacement& operator=(file_replacement&&) = delete;
  file_replacement(const file_replacement&) = delete;
  file_replacement& operator=(const file_replacement&) = delete;
  // A replacement never put in place is removed.
  ~file_replacement();

  // Makes the temporary file for `target` (a stale one from a killed run
  // goes first, a held one is `file_in_use`), held while it is open. It
  // takes the owner, group and mode of the open file `model` (the file it
  // replaces; the owner where the system lets us, as it does the
  // superuser), or the umask's mode for a new name when `model` is -1.
  // Errors as `remove_unheld` and `create_held`.
  int begin(const std::string& target, int model);

  int descriptor() const { return descriptor_; }
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }

  // The contents are complete: synced when replacements are durable. The
  // descriptor stays open (and the file held) until `close` or placing.
  int finish();
  // Lets the descriptor go; the temporary file waits under its name.
  void close();
  // Renames the temporary file over the target (`must_be_free`: only if
  // nothing has taken the name meanwhile, EEXIST otherwise), then syncs the
  // folder when durable. On failure the temporary file is removed;
  // `file_in_use` when something else stands at the temporary name now.
  int place(bool must_be_free);
  void abandon();

 private:
  bool still_ours() const;

  std::string target_, temporary_;
  int descriptor_ = -1;
  file_identity identity_;
  bool pending_ = false;  // a temporary file of ours waits under its name
};

}  // namespace platform
