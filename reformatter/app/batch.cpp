/*
 * Runs one text operation over a list of files with no menu and turns each outcome into a report
 * line. run_batch hands the files in order to run_on_file, which settles the name, fills the
 * shared program state and lets dispatch_menu_choice do the work. The result comes back partly as
 * exceptions and partly as fields of that state, so the line must be worded before the next file
 * resets it.
 */
#include "reformatter/app/internal/batch.h"

#include <cstdint>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/file_beside.h"
#include "platform/dos/same_file.h"
#include "platform/runtime/progress_line.h"
#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/streams.h"
#include "reformatter/app/internal/operation_dispatch.h"
#include "reformatter/core/file_exists.h"
#include "reformatter/core/program_state.h"
#include "reformatter/screens/job_screen.h"

namespace reformatter {

namespace {

// False when the error stream cannot take the line: a run whose report is
// lost does not end as a success.
bool report(std::string_view host_file, std::string_view what) {
  return platform::write_report_line("QAX_TEXT", std::string(host_file).append(": ").append(what));
}

// Why file_exists turned the name down, as the user can mend it.
std::string why_not_workable(const std::string& dos_name) {
  std::uint8_t attr = 0;
  // The attributes mean something only when the call succeeds, so the error goes first; a missing
  // file ends here.
  if (const int error = dos::get_attributes(dos_name, attr); error != dos::error::none)
    return std::string(dos::error_text(error));
  // Tested before the read-only bit, so a directory that has both is called a directory.
  if (attr & dos::attribute::directory) return "is a directory";
  if (attr & dos::attribute::read_only) return "is read-only";
  return "cannot be opened for reading and writing";
}

// "UTF-8, LF", "CP866, CR LF": what the text was read as.
std::string kind_of_text() {
  const auto& s = state();
  std::string kind = s.encoding_read == text_encoding::utf8 ? "UTF-8, " : "CP866, ";
  return kind.append(s.line_ends_read == line_ends::lf ? "LF" : "CR LF");
}

std::string what_was_done(const text_operation& operation, std::int64_t size_before, const std::string& dos_name) {
  const auto& s = state();
  std::string done(operation.name);
  done.append(" (").append(code_of(operation)).append("): ").append(kind_of_text()).append(": ");
  if (s.stray_bytes > 0) done.append(std::to_string(s.stray_bytes)).append(" bytes not UTF-8 kept as they were, ");
  if (operation.output == writes::parts) {
    done.append(std::to_string(size_before)).append(" bytes in ").append(std::to_string(s.echo_parts));
    done.append(s.echo_parts == 1 ? " part, " : " parts from ").append(dos::reported_name(s.first_echo_part));
    return done;
  }
  // The new size is read here, after the rewrite: a text of 38 bytes that reflow leaves at 37
  // gives "38 -> 37 bytes".
  done.append(std::to_string(size_before)).append(" -> ").append(std::to_string(dos::reported_size(dos_name)));
  done.append(" bytes, previous text in ").append(dos::reported_name(s.backup_name));
  return done;
}

// Why a job stopped before it changed anything, in words for a log.
std::string why_refused(const platform::runtime_error_exit& failed) {
  const auto& s = state();
  // The notes in the state say more than the error code, so they are tried first. run_on_file
  // resets the state before each job, so none is left from an earlier file.
  if (!s.backup_clash.empty())
    return "not done, the file is as it was: its backup " + dos::reported_name(s.backup_name) +
           " holds the previous text of " + s.backup_clash + ", made by this run";
  if (!s.backup_stuck.empty())
    return "not done, the file is as it was: the older backup " + s.backup_stuck +
           " cannot be set aside, every name from .BA0 to .BA9 beside it is taken";
  if (!s.part_in_the_way.empty())
    return "not done, no part written: " + dos::reported_name(s.part_in_the_way) +
           " is there already and is no part this run made of this text";
  if (failed.code == dos::error::sharing_violation)
    return "not done, the file is as it was: another program is rewriting it";
  if (failed.code == platform::heap_overflow) return "not done, the file is as it was: out of memory";
  return "not done, the file is as it was: DOS error " + std::to_string(failed.code) + " (" +
         std::string(dos::error_text(failed.code)) + ")";
}

// True when the file was done.
bool run_on_file(const text_operation& operation, const std::string& host_file, std::optional<text_encoding> encoding,
                 platform::progress_line& progress, std::set<std::pair<std::uint64_t, std::uint64_t>>& done_files) {
  const dos::file_beside place(host_file);
  if (place.error() != dos::error::none) {
    report(host_file, "not done: its folder: " + std::string(dos::error_text(place.error())));
    return false;
  }
  const std::string& name = place.dos_name();
  // The length is tested first, so file_exists never gets a name that is too long.
  if (name.size() > max_name_length || !file_exists(name)) {
    report(host_file, "not done: " + why_not_workable(name));
    return false;
  }
  // Two names of one file (a link, "./", the same name twice) are one text,
  // rewritten once.
  if (const auto identity = dos::identity_of(name)) {
    // The pair goes in before the work, so a file that fails is not tried again under a second
    // name. A skip counts as not done and makes the run end with 1.
    if (!done_files.emplace(identity->device, identity->inode).second) {
      report(host_file, "skipped: the same file as one named before it");
      return false;
    }
  }
  const std::int64_t size_before = dos::reported_size(name);
  auto& s = state();
  // The list of parts made must outlive the reset: it covers the whole run and tells this run's
  // parts from files that were there before. Everything else starts afresh for each file.
  auto parts_made = std::move(s.echo_parts_made);
  s = program_state{};
  s.echo_parts_made = std::move(parts_made);
  s.file_name = name;
  s.forced_encoding = encoding;
  s.normal_mode = operation.page_a;
  // Page and position together pick the operation: B7 runs with normal_mode false and menu_choice
  // 7.
  s.menu_choice = static_cast<std::uint8_t>(operation.position);
  s.progress_watcher = [&](std::uint64_t done, std::uint64_t size) { progress.show(host_file, done, size); };
  try {
    dispatch_menu_choice();
  } catch (const platform::runtime_error_exit& failed) {
    progress.clear();
    report(host_file, why_refused(failed));
    return false;
  } catch (const std::bad_alloc&) {
    progress.clear();
    // bad_alloc has no DOS code, so it is given heap_overflow to get the same wording as that
    // run-time error.
    report(host_file, why_refused(platform::runtime_error_exit{{platform::heap_overflow}}));
    return false;
  } catch (const platform::program_exit&) {
    progress.clear();
    report(host_file, "stopped, the file is as it was");
    // Passed on so that run_batch ends the whole run; the files after this one are not touched.
    throw;
  }
  progress.clear();
  // A refused conversion returns normally and only sets this flag, so it must be tested before
  // success is reported.
  if (s.conversion_refused) {
    report(host_file, std::string(operation.name) + " (" + code_of(operation) +
                          "): not done: the text is UTF-8 and was not changed; code-page conversions are "
                          "for CP866 texts");
    return false;
  }
  // The new text is a file of its own, and one text still.
  if (const auto identity = dos::identity_of(name)) done_files.emplace(identity->device, identity->inode);
  return report(host_file, what_was_done(operation, size_before, name));
}

}  // namespace

int run_batch(const text_operation& operation, const std::vector<std::string>& host_files,
              std::optional<text_encoding> encoding) {
  platform::progress_line progress;
  std::set<std::pair<std::uint64_t, std::uint64_t>> done_files;
  bool all_done = true;
  // Shown to no one, as every screen of the batch form is.
  show_jobs_on_screen();
  try {
    for (const auto& file : host_files) {
      platform::check_stop();
      // The call stands left of && so that it runs even after a failure; the other way round, the
      // first failed file would keep the rest from being done.
      all_done = run_on_file(operation, file, encoding, progress, done_files) && all_done;
    }
  } catch (const platform::program_exit& stop) {
    // The stop's own code replaces 0 or 1: signal 15 gives 128 + 15 = 143.
    return stop.code;
  }
  return all_done ? 0 : 1;
}

}  // namespace reformatter
