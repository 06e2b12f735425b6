// Named outputs of a filter, never written through anything planted at the
// name: the new contents go into a fresh file beside it, created
// exclusively, which takes the name only when it is complete, so a failure
// or a stop at any point leaves whatever the name held as it was. A file
// the output replaces is locked against every other rewriter meanwhile.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/file_replacement.h"
#include "platform/runtime/held_files.h"
#include "platform/runtime/streams.h"

namespace platform {

struct output_result;

class output_file {
 public:
  // An output under `path`: a missing name gets a new file (with the
  // permissions the user's umask gives), a regular file new contents (its
  // permission bits and, where the system lets us, its owner kept), and a
  // device is written as it is. A directory is refused with EISDIR; a link,
  // a FIFO or a socket with `not_a_regular_file`; a regular file the user
  // may not write with EACCES, as opening it for writing would be; one
  // another program is rewriting with `file_in_use`. What replaces a
  // regular file is on the disk before it takes the name, unless
  // replacements are not durable (replacements_durable). `held` is the
  // lock on the file at the name when the caller took it already (the
  // file is also its input).
  static output_result create(const std::string& path, stream_mode mode, text_lock held = {});
  // New contents for the existing regular file `path` reaches, links
  // followed (the link stays a link). `held` is the lock on that file, taken
  // before its first byte was read; without one it is taken here.
  static output_result replace_in_place(const std::string& path, stream_mode mode, text_lock held = {});

  output_file(output_file&& other) noexcept;
  output_file& operator=(output_file&&) = delete;
  output_file(const output_file&) = delete;
  ~output_file();  // an uncommitted new file is removed

  stream& file() { return file_; }
  // The new contents take the name; a device is closed.
  bool commit();
  // The system's number for the last failure, of a write or of commit.
  int error() const { return error_ != 0 ? error_ : file_.error(); }

 private:
  enum class placing { direct, over_old, fresh_name };
  output_file(stream file, placing how, file_replacement replacement, text_lock held);
  static output_result replacing(const std::string& target, stream_mode mode, placing how, text_lock held);

  stream file_;
  placing how_;
  file_replacement replacement_;
  text_lock held_;
  bool committed_ = false;
  int error_ = 0;
};

struct output_result {
  std::optional<output_file> file;
  int error = 0;
};

}  // namespace platform
