// The reformatter's object tree: every operation is a method of a text job
// that owns the source and target of one run over the file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/replace_file.h"
#include "reformatter/core/text_file.h"

namespace reformatter {

class base_object {
 public:
  // A job's destructor closes its target, and the last write may fail.
  virtual ~base_object() noexcept(false) = default;

  std::uint16_t highlight_delta = 0;
  dos::search_record file_info{};
};

// The standard job rewrites state().file_name through dos::replace_file:
// the constructor locks the file against every other rewriter and opens it
// as `source`; `target` is its new text beside it under a temporary name,
// ending its lines as the source does. The destructor puts the new text
// under the file's name once it is whole and on the disk, the previous text
// becoming the backup at that instant (a backup already there is set aside
// until then and removed after). A name that is a symbolic link stands for
// the file the link points to: that file is rewritten and gets its backup
// beside it, and the link stays a link to the new contents. If the job ends
// by an exception (a failed write, a signal) while its target is still
// open, the new text is removed and the file and its backup are as they
// were; a kill leaves them so too. An operation closes `target` once it has
// written everything: a failing last write then unwinds through the job
// like any other failure, and a later one leaves the complete result in
// place.
class text_job : public base_object {
 public:
  // The standard constructor: the backup rotation of state().file_name.
  // A backup name that is the file itself or does not fit 79 characters is
  // refused before any file is touched: a box says why and, after a key,
  // the program stops with runtime error `backup_refused`.
  static constexpr struct init_t {} init{};
  explicit text_job(init_t);
  ~text_job() noexcept(false) override;  // done

  // Closes both files and puts the new text under the file's name, so that
  // a failure there unwinds from here rather than from the job's end (which
  // does it when this was not called, for a job that lives on the stack).
  void finish_rewrite();

  // How a job would read state().file_name; the file is only read.
  static text_encoding encoding_of_file();

  // Stops the job if the user asked to, and grows the progress bar by
  // chars_done.
  void show_progress();

  std::array<char, 32768> buffer{};
  std::string line;
  std::string prev_line;
  text_file source;
  text_file target;
  std::uint32_t chars_done = 0;
  std::uint16_t buffer_len = 0;
  std::uint16_t break_pos = 0;
  char last_char = 0;
  bool heading = false;
  bool new_paragraph = false;

  static constexpr int backup_refused = 5;  // DOS "access denied"

 protected:
  // For descendants that build their own start (the echo slicer, the menu):
  // no file is touched.
  text_job();

  // Steps shared by every start: the real file behind file_name's links,
  // backup_name from the rule applied to it, file_info from a search for it
  // (size 0 when the search fails, so the progress bar stays empty). A
  // link to nowhere stops the program as a missing file would.
  void locate_file();

  // The file the job works on: state().file_name, or the file it reaches
  // through symbolic links.
  const std::string& real_file_name() const { return real_file_name_; }

  // Opens `source` on `dos_name` (or on a file already open, whose handle
  // it takes) and reads it as the command line asked, or as its first block
  // says; the program state keeps what it is.
  void open_source(std::string_view dos_name);
  void open_source(dos::handle h);

  // Every line operation starts from empty lines, no characters counted and
  // both paragraph flags clear.
  void start_line_pass();

  // Shows why an operation cannot run, waits for a key and stops the
  // program with runtime error `code`; no file has been touched.
  [[noreturn]] void refuse(std::span<const std::string_view> reason_box, int code = backup_refused);

 private:
  [[noreturn]] void refuse_backup();
  [[noreturn]] void refuse_rewrite(int dos_error);
  void put_new_text_in_place();
  void advance_progress_bar();

  std::string real_file_name_;
  dos::replace_file rewrite_;
  bool rewriting_ = false;  // the standard start made rewrite_ a text's
  int uncaught_at_start_ = 0;
  // The progress bar draws each square once: squares up to drawn_column_
  // are on screen, and the next one is due at next_square_at_ characters.
  int drawn_column_ = 1;
  std::uint64_t next_square_at_ = 0;
};

}  // namespace reformatter
