#include "reformatter/core/text_job.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <span>
#include <string_view>

#include "platform/dos/links.h"
#include "platform/dos/replace_file.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/file_exists.h"
#include "reformatter/core/internal/backup_name.h"
#include "reformatter/core/job_display.h"
#include "reformatter/core/program_state.h"

namespace reformatter {

namespace {

void check(int dos_error) {
  if (dos_error != dos::error::none) platform::runtime_error(dos_error);
}

// The backup takes the name of an older backup, which goes first; what is
// no plain file there (a link, a directory, a FIFO) is neither deleted nor
// replaced, and stops the job as a file that cannot be opened does.
void refuse_unless_plain_or_missing(std::string_view name) {
  dos::name_holds holds{};
  check(dos::what_name_holds(name, holds));
  if (holds == dos::name_holds::other) platform::runtime_error(dos::error::access_denied);
}

int squares_for(std::uint64_t done, std::uint64_t size) {
  const double n = static_cast<double>(done) / static_cast<double>(size) * progress_columns;
  return n >= progress_columns ? progress_columns : static_cast<int>(n);
}

// The first count of characters at which squares_for reaches `column`,
// found near the exact quotient and settled against the floating-point
// formula itself, so that the bar matches it square for square.
std::uint64_t characters_for(int column, std::uint64_t size) {
  std::uint64_t done = (static_cast<std::uint64_t>(column) * size + progress_columns - 1) / progress_columns;
  while (done > 0 && squares_for(done - 1, size) >= column) --done;
  while (squares_for(done, size) < column) ++done;
  return done;
}

}  // namespace

text_job::text_job() : uncaught_at_start_(std::uncaught_exceptions()) {}

text_job::text_job(init_t) : text_job() {
  locate_file();
  auto& s = state();
  if (!backup_name_usable(real_file_name_, s.backup_name)) refuse_backup();
  refuse_unless_plain_or_missing(s.backup_name);
  dos::handle from = -1, to = -1;
  const int error = rewrite_.begin_rewrite(real_file_name_, from, to, s.backup_name);
  if (from >= 0) open_source(from);
  if (to >= 0) target.write_to(to);
  if (error != dos::error::none) refuse_rewrite(error);
  target.end_lines_as(source.kind());
  rewriting_ = true;
}

// The new text is whole on the disk before it takes the file's name, and
// the previous one becomes the backup at that instant; until then the file
// is as it was, and a stop or a failure only removes the new text.
void text_job::put_new_text_in_place() {
  // Once only: a refused commit is not tried again on the way out.
  rewriting_ = false;
  int error = rewrite_.finish();
  if (error == dos::error::none) error = rewrite_.commit(state().backup_name);
  if (error != dos::error::none) refuse_rewrite(error);
}

void text_job::finish_rewrite() {
  source.close();
  target.close();
  if (rewriting_) put_new_text_in_place();
}

text_job::~text_job() noexcept(false) {
  const bool unwinding = std::uncaught_exceptions() > uncaught_at_start_;
  if (unwinding) {
    source.discard();
    // A target the operation has closed is complete and takes the name;
    // one still open is removed with the rewrite.
    if (target.is_open()) {
      target.discard();
    } else if (rewriting_ && rewrite_.finish() == dos::error::none) {
      rewrite_.commit(state().backup_name);
    }
  } else {
    try {
      source.close();
      target.close();
      if (rewriting_) put_new_text_in_place();
    } catch (...) {
      jobs_display().job_ended();
      throw;
    }
  }
  jobs_display().job_ended();
}

void text_job::open_source(std::string_view dos_name) {
  dos::handle h = -1;
  check(dos::open(dos_name, dos::open_mode::read, h));
  open_source(h);
}

void text_job::open_source(dos::handle h) {
  auto& s = state();
  source.read_from(h);
  if (s.forced_encoding) source.read_as(*s.forced_encoding);
  s.encoding_read = source.encoding();
  s.line_ends_read = source.kind();
  s.stray_bytes = 0;
}

text_encoding text_job::encoding_of_file() {
  const auto& s = state();
  if (s.forced_encoding) return *s.forced_encoding;
  text_file file;
  file.open_read(s.file_name);
  const text_encoding found = file.encoding();
  file.close();
  return found;
}

void text_job::start_line_pass() {
  line.clear();
  prev_line.clear();
  chars_done = 0;
  heading = new_paragraph = false;
}

void text_job::locate_file() {
  auto& s = state();
  check(dos::resolve_links(s.file_name, real_file_name_));
  s.backup_name = backup_name_of(real_file_name_);
  // A host name that does not fit 8.3 has an alias that may move to
  // another file; its backup is named after the host name itself.
  if (std::string own = dos::host_stem_name(real_file_name_, "BAK"); !own.empty()) s.backup_name = std::move(own);
  if (dos::find_first(real_file_name_, dos::attribute::archive, file_info) != dos::error::none)
    file_info = {};
}

void text_job::refuse_backup() {
  const auto& s = state();
  const bool same_file = s.backup_name.size() <= max_name_length;
  const std::string_view lines[] = {
      " ╔══════════════════════════╗"_cp866,
      " ║  Копию .BAK не сделать:  ║"_cp866,
      same_file ? " ║  ее имя - имя самого     ║"_cp866 : " ║  ее имя длиннее 79       ║"_cp866,
      same_file ? " ║  файла.                  ║"_cp866 : " ║  знаков.                 ║"_cp866,
      " ║                          ║"_cp866,
      " ║  Файл не тронут.         ║"_cp866,
      " ║  Переименуйте его.       ║"_cp866,
      " ║                          ║"_cp866,
      " ╚══════════════════════════╝"_cp866,
  };
  refuse(lines);
}

void text_job::refuse(std::span<const std::string_view> reason_box, int code) {
  jobs_display().show_box(reason_box);
  jobs_display().wait_for_key();
  platform::runtime_error(code);
}

// Another program rewriting the text, or a backup name this run gave
// another text's backup, is shown as the other refusals are; any other
// failure stops the program as a failed file operation does.
void text_job::refuse_rewrite(int dos_error) {
  auto& s = state();
  s.backup_clash = rewrite_.clashing_text();
  s.backup_stuck = rewrite_.stuck_backup();
  if (dos_error == dos::error::sharing_violation) {
    static constexpr std::string_view lines[] = {
        " ╔══════════════════════════╗"_cp866, " ║  Файл занят: его сейчас  ║"_cp866,
        " ║  переписывает другая     ║"_cp866, " ║  программа.              ║"_cp866,
        " ║                          ║"_cp866, " ║  Файл не тронут.         ║"_cp866,
        " ║  Попробуйте позже.       ║"_cp866, " ║                          ║"_cp866,
        " ╚══════════════════════════╝"_cp866,
    };
    refuse(lines, dos_error);
  }
  if (!s.backup_clash.empty()) {
    static constexpr std::string_view lines[] = {
        " ╔══════════════════════════╗"_cp866, " ║  Копию .BAK не сделать:  ║"_cp866,
        " ║  под ее именем уже копия ║"_cp866, " ║  другого файла.          ║"_cp866,
        " ║                          ║"_cp866, " ║  Файл не тронут.         ║"_cp866,
        " ║  Переименуйте его.       ║"_cp866, " ║                          ║"_cp866,
        " ╚══════════════════════════╝"_cp866,
    };
    refuse(lines, dos_error);
  }
  platform::runtime_error(dos_error);
}

void text_job::show_progress() {
  platform::check_stop();
  if (chars_done >= next_square_at_) advance_progress_bar();
}

void text_job::advance_progress_bar() {
  const std::uint64_t size = file_info.size;
  if (size == 0) {
    next_square_at_ = std::numeric_limits<std::uint64_t>::max();
    return;
  }
  const int n = squares_for(chars_done, size);
  const int first = std::max(2, drawn_column_ + 1);
  if (first <= n) jobs_display().show_progress(first, n);
  drawn_column_ = std::max(drawn_column_, n);
  if (const auto& watcher = state().progress_watcher) watcher(chars_done, size);
  next_square_at_ = drawn_column_ >= progress_columns ? std::numeric_limits<std::uint64_t>::max()
                                                    : characters_for(drawn_column_ + 1, size);
}

}  // namespace reformatter
