#include "recoder/app/internal/batch.h"

#include <cstdint>
#include <new>
#include <set>
#include <string_view>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/file_beside.h"
#include "platform/dos/same_file.h"
#include "platform/runtime/progress_line.h"
#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/streams.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/edit_pass.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"
#include "recoder/core/tables.h"
#include "recoder/core/text_file.h"
#include "recoder/core/user_table.h"
#include "recoder/screens/fresh_start.h"

namespace recoder {

namespace {

// False when the error stream cannot take the line: a run whose report is
// lost does not end as a success.
bool report(std::string_view host_file, std::string_view what) {
  return platform::write_report_line("recoder", std::string(host_file).append(": ").append(what));
}

// The not-found box covers every text that cannot be loaded; the user is
// told which it was.
std::string why_not_loaded(const std::string& dos_name) {
  std::uint8_t attr = 0;
  // The order of the checks decides the wording: a failed attribute lookup has its own DOS error
  // text, a directory is named before any size is looked at, and only a file found with size 0 is
  // called empty.
  if (const int error = dos::get_attributes(dos_name, attr); error != dos::error::none)
    return std::string(dos::error_text(error));
  if (attr & dos::attribute::directory) return "is a directory";
  dos::search_record found;
  if (dos::find_first(dos_name, dos::attribute::any_file, found) == dos::error::none && found.size == 0)
    return "is empty";
  return "cannot be read";
}

// What a box would have said, in words for a log.
std::string failure_text(const failure& trouble) {
  switch (trouble.box) {
    case failure_box::not_found: return why_not_loaded(trouble.path);
    case failure_box::cannot_open:
      if (trouble.number == dos::error::sharing_violation)
        return "the text is as it was: another program is rewriting " + dos::reported_name(trouble.path);
      return "cannot write " + dos::reported_name(trouble.path);
    case failure_box::cannot_delete:
      if (!trouble.new_path.empty())
        return "the text is as it was: its backup " + dos::reported_name(trouble.path) +
               " holds the previous text of " + trouble.new_path + ", made by this run";
      return "cannot delete " + dos::reported_name(trouble.path);
    case failure_box::cannot_rename:
      return "cannot rename " + dos::reported_name(trouble.path) + " to " + dos::reported_name(trouble.new_path);
    case failure_box::write_error:
      return "DOS error " + std::to_string(trouble.number) + " (" + std::string(dos::error_text(static_cast<int>(trouble.number))) + ")";
    case failure_box::low_space_refused: return "not enough free space for the output (free at least 100k more)";
    case failure_box::low_space_warning: return "warning: less than 100 000 bytes free";
    case failure_box::table_error: return "line " + std::to_string(trouble.number) + " is not a code pair";
    case failure_box::no_memory: return "out of memory";
    case failure_box::nothing_to_do: return "nothing to do";
  }
  return "failed";
}

std::string size_text(std::int64_t bytes) { return std::to_string(bytes) + " bytes"; }

std::string counts_text(int op, const edit_counts& counts) {
  // Relies on the numbering of the operations: those below glue_lines report only fixes, while
  // glue_lines and those above it report joins and hyphens, separately for DOS and UNIX line ends.
  if (op < glue_lines) return "fixes " + std::to_string(counts.fix_count);
  return "joined lines DOS " + std::to_string(counts.dos_joins) + ", UNIX " + std::to_string(counts.unix_joins) +
         "; hyphens removed DOS " + std::to_string(counts.dos_hyphens) + ", UNIX " +
         std::to_string(counts.unix_hyphens);
}

// The state the menus leave behind when the job is picked and the menu is
// left, so that the run item's pass does what it does on the screen.
void choose(const batch_request& request) {
  program_state& s = state();
  if (request.what == batch_request::kind::recode) {
    s.work_mode = work_kind::recode_mode;
    s.code_mode = request.job.number;
    s.table_state = state_for_mode(s.code_mode);
  } else {
    s.work_mode = work_kind::edit_mode;
    s.edit_op = request.job.number;
    s.table_state = 0;
  }
  // The call takes no arguments, so the mode and the table state have to be in place before it.
  rebuild_table();
}

// Text of the line for a done file, or the failure that stopped it.
outcome run_pass(const batch_request& request, std::string_view host_file, std::string& done) {
  program_state& s = state();
  const std::string text_name = s.target_name;
  const std::int64_t size = s.slots[text_slot].file_size;
  const notice_sink notice = [&](const failure& warning) { report(host_file, failure_text(warning)); };
  std::string job(request.job.name);
  job.append(" (").append(std::to_string(request.job.number)).append("): ");
  if (request.what == batch_request::kind::recode) {
    if (outcome failed = run_recoding_pass({.working = [] {}, .notice = notice})) return failed;
    done = job + size_text(size) + " -> " + dos::reported_name(s.target_name) + ", " +
           size_text(dos::reported_size(s.target_name));
    return std::nullopt;
  }
  std::string counted;
  const edit_pass_screens screens{
      .working = [] {},
      .notice = notice,
      .result = [&](int op, const edit_counts& counts) { counted = counts_text(op, counts); },
      .load_text = [](std::string_view name) { load_text_slot(name); }};
  if (outcome failed = run_edit_pass(screens)) return failed;
  done = job + counted + ", " + size_text(size) + " -> " + size_text(dos::reported_size(text_name)) +
         ", previous text in " + dos::reported_name(s.backup_name);
  return std::nullopt;
}

using file_key = std::pair<std::uint64_t, std::uint64_t>;

// True when the file was done.
bool run_on_file(const batch_request& request, const std::string& host_file, platform::progress_line& progress,
                 std::set<file_key>& done_files) {
  const dos::file_beside place(host_file);
  if (place.error() != dos::error::none) {
    report(host_file, "not done: its folder: " + std::string(dos::error_text(place.error())));
    return false;
  }
  // Two names of one file (a link, "./", the same name twice) are one text,
  // worked on once.
  if (const auto identity = dos::identity_of(place.dos_name());
      identity && !done_files.emplace(identity->device, identity->inode).second) {
    report(host_file, "skipped: the same file as one named before it");
    return false;
  }
  program_state& s = state();
  s.text_progress = [&](std::int64_t done, std::int64_t size) {
    progress.show(host_file, static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(size));
  };
  std::string done;
  outcome failed = load_text_slot(place.dos_name());
  if (failed && failed->box == failure_box::not_found) failed->path = place.dos_name();
  try {
    if (!failed) failed = run_pass(request, host_file, done);
  } catch (const std::bad_alloc&) {
    // What the pass was writing has gone with its slot.
    close_all_slots();
    failed = failure{failure_box::no_memory};
  } catch (const platform::program_exit&) {
    // The pass has removed its output and left the text as it was.
    close_all_slots();
    s.text_progress = nullptr;
    progress.clear();
    report(host_file, "stopped, the text is as it was");
    throw;
  }
  close_all_slots();
  // The corrected text is a file of its own, and one text still.
  if (const auto identity = dos::identity_of(place.dos_name())) done_files.emplace(identity->device, identity->inode);
  s.text_progress = nullptr;
  progress.clear();
  return report(host_file, failed ? "not done: " + failure_text(*failed) : done) && !failed;
}

bool load_user_table(const std::string& host_table) {
  const dos::file_beside place(host_table);
  outcome failed = place.error() ? write_error(place.error()) : read_user_table(place.dos_name());
  close_all_slots();
  if (!failed) return true;
  if (failed->box == failure_box::not_found) failed->path = place.dos_name();
  report(host_table, "no file touched: the user table " + failure_text(*failed));
  return false;
}

}  // namespace

int run_batch(const batch_request& request, const std::vector<std::string>& host_files) {
  reset_recoder();
  if (!reserve_slot_buffers()) {
    platform::write_report_line("recoder", "out of memory");
    return 1;
  }
  platform::progress_line progress;
  std::set<file_key> done_files;
  bool all_done = true;
  try {
    if (request.user_table && !load_user_table(*request.user_table)) return 1;
    for (const auto& file : host_files) {
      platform::check_stop();
      choose(request);
      all_done = run_on_file(request, file, progress, done_files) && all_done;
    }
  } catch (const platform::program_exit& stop) {
    reset_state();
    return stop.code;
  }
  reset_state();
  return all_done ? 0 : 1;
}

}  // namespace recoder
