#include "reformatter/core/text_job.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <span>
#include <string_view>

#include "platform/dos/links.h"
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
  if (file_exists(s.backup_name)) set_old_backup_aside();
  try {
    check(dos::rename(real_file_name_, s.backup_name));
    renamed_ = true;
    open_source(s.backup_name);
    target.create_like(real_file_name_, s.backup_name);
    target.end_lines_as(source.kind());
  } catch (...) {
    put_original_back();
    throw;
  }
}

text_job::~text_job() noexcept(false) {
  const bool unwinding = std::uncaught_exceptions() > uncaught_at_start_;
  if (unwinding) {
    // A target the operation has closed is complete and stays.
    if (target.is_open())
      put_original_back();
    else if (!old_backup_.empty())
      dos::erase(old_backup_);
    source.discard();
  } else {
    try {
      source.close();
      target.close();
    } catch (...) {
      put_original_back();
      jobs_display().job_ended();
      throw;
    }
    if (!old_backup_.empty()) check(dos::erase(old_backup_));
  }
  jobs_display().job_ended();
}

void text_job::open_source(std::string_view dos_name) {
  auto& s = state();
  source.open_read(dos_name);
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
  if (dos::find_first(real_file_name_, dos::attribute::archive, file_info) != dos::error::none)
    file_info = {};
}

// Until the target is complete the only full copy is the backup;
// whatever stopped the job, the file goes back under its own name, and the
// backup before it under the backup's.
void text_job::put_original_back() noexcept {
  source.discard();
  target.discard();
  const auto& s = state();
  if (renamed_) {
    renamed_ = false;
    dos::erase(real_file_name_);
    dos::rename(s.backup_name, real_file_name_);
  }
  if (!old_backup_.empty()) dos::rename(old_backup_, s.backup_name);
  old_backup_.clear();
}

// The old backup is not deleted before the new text is complete: it waits
// under the first free name of NAME.BA0 to NAME.BA9 (a rename never
// replaces an entry, nor follows a link at either name).
void text_job::set_old_backup_aside() {
  const std::string& backup = state().backup_name;
  std::string aside = backup;
  for (char digit = '0'; digit <= '9'; ++digit) {
    aside.back() = digit;
    const int result = dos::rename(backup, aside);
    if (result == dos::error::none) {
      old_backup_ = aside;
      return;
    }
    if (result != dos::error::access_denied) platform::runtime_error(result);
  }
  platform::runtime_error(dos::error::access_denied);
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

void text_job::refuse(std::span<const std::string_view> reason_box) {
  jobs_display().show_box(reason_box);
  jobs_display().wait_for_key();
  platform::runtime_error(backup_refused);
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
