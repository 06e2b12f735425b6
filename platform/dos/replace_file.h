// The one way a program of the DOS view replaces a file: the text it
// rewrites, or a result it writes under a final name. The new contents are
// written beside the name under a temporary host name (".NAME.partial"),
// made to last on the disk, and renamed over the name only when complete;
// the previous contents become the backup by a link made before that
// instant. At every instant the name holds its whole old or whole new
// contents, whatever stops the program, SIGKILL included; a kill leaves at
// most the temporary file, which the next replacement of the name removes.
//
// A text is locked itself (its file, whatever name reached it) before its
// first byte is read, and stays locked until its new contents are in place,
// so that a second rewriter of it, through any name and in any program of
// the suite, is refused at once (sharing_violation).
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/runtime/file_replacement.h"
#include "platform/runtime/held_files.h"

namespace dos {

// The DOS path of a backup or a result named after `dos_path`'s own host
// name: its stem (up to its first ".") and `extension`, beside it. Empty
// when the host name fits 8.3, where the program's own DOS rule names it.
// Names that do not fit 8.3 are known by aliases that shift as names come
// and go; a backup named after the alias could meet another text's.
std::string host_stem_name(std::string_view dos_path, std::string_view extension);

class replace_file {
 public:
  replace_file() = default;
  replace_file(const replace_file&) = delete;
  replace_file& operator=(const replace_file&) = delete;
  // Whatever is not in place is removed, and a backup set aside goes back.
  ~replace_file();

  // The text `dos_path` (a plain file) is to be rewritten: it is locked
  // (sharing_violation when another program holds it, and at the commit
  // when a program that ignores the lock has written it), `source` reads it,
  // and `target` writes its new contents, which take its owner, group and
  // mode. The caller closes both handles. A backup name given is checked
  // now, before anything is written (see commit).
  int begin_rewrite(std::string_view dos_path, handle& source, handle& target, std::string_view backup = {});
  // A result under `dos_path`, where nothing or a plain file is (which is
  // then locked while the result is written: sharing_violation when another
  // program is rewriting it). The new file takes the mode of the open file
  // `model` when one is given, else the user's umask; a link, a directory or
  // a FIFO at the name is refused (access_denied) and never written through.
  int begin_output(std::string_view dos_path, handle& target, handle model = -1);

  // The caller has written everything and closed `target`: the new
  // contents are made to last. The file waits under its temporary name
  // (a result's closed, a text's still held).
  int finish();
  // The new contents take the name. With a backup (a DOS path beside the
  // text) the previous contents take that name first: a leftover link of
  // the text itself there goes, an older backup is set aside as NAME.BA0 to
  // NAME.BA9 (by the backup's last letter) and removed only once the new
  // contents are in place, and put back when anything fails. A backup this
  // process made for another text is never replaced: access_denied, and
  // `clashing_text` names that text. A result whose name was free at the
  // start does not replace what appeared there meanwhile (access_denied).
  int commit(std::string_view backup = {});

  // The host name of the text whose backup stood in the way, or empty.
  const std::string& clashing_text() const { return clashing_text_; }
  // The host name of an older backup that could not be set aside (every
  // name from its .?0 to its .?9 taken), or empty.
  const std::string& stuck_backup() const { return stuck_backup_; }
  // The host path the backup was given (after a successful commit).
  const std::string& backup_host_path() const { return backup_host_; }

 private:
  int begin(std::string_view dos_path, handle& target, int model);
  int check_backup(const std::string& backup_host);
  int make_backup(const std::string& backup_host);
  void put_backup_back() noexcept;

  platform::text_lock lock_;
  platform::file_replacement replacement_;
  std::string dir_, name_, host_path_;
  std::string backup_host_, aside_host_;
  bool rewriting_ = false;
  bool name_was_free_ = false;
  bool backup_linked_ = false;
  bool backup_renamed_ = false;
  std::string clashing_text_, stuck_backup_;
};

}  // namespace dos
