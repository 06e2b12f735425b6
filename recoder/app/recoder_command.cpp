/*
 * The arguments are turned into a menu screen, a text answer or an unattended batch. A chain of
 * checks settles which: scan errors first, then help and version, then the choice between screen
 * and batch, and last the job, its table and the files. Each check returns at once, so later lines
 * may rely on what earlier ones ruled out, and run_batch starts only when all of them have passed.
 */
#include "recoder/app/recoder_command.h"

#include <algorithm>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/runtime/command_line.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/version_line.h"
#include "platform/screen/terminal.h"
#include "platform/screen/unattended.h"
#include "recoder/app/internal/batch.h"
#include "recoder/app/recoder_program.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/corrections.h"
#include "recoder/file_manager/file_manager.h"

namespace recoder {

namespace {

constexpr std::string_view program = "recoder";

constexpr std::string_view usage =
    "usage: recoder [FILE]                      the menu screen on FILE\n"
    "       recoder -m MODE FILE...             each FILE recoded beside it\n"
    "       recoder -m user -t TABLE FILE...    the same through a user table\n"
    "       recoder -e CORRECTION FILE...       each FILE corrected, the old text in .sav\n"
    "       recoder -m help, recoder -e help    the modes and corrections\n"
    "       recoder --version                   the version\n"
    "A FILE whose name starts with \"-\" is named after \"--\".\n";

int refuse(std::string_view why) { return platform::refuse_command_line(program, why, usage); }

// The menus' entries in the user's own character set, whatever the output
// is, so that the listing reads right in a pager or a file; in English
// where the set has no Russian letters.
int list_jobs(std::string_view title, std::span<const batch_job> jobs, std::string_view (*label)(int)) {
  const bool english = platform::messages_in_english();
  std::string text(title);
  for (const auto& job : jobs) {
    const std::string number = std::to_string(job.number);
    // Numbers are right-aligned in three columns: \"7\" gets two spaces and \"12\" gets one. The
    // subtraction is unsigned, so a number of more than three digits would wrap round.
    text.append("  ").append(3 - number.size(), ' ').append(number).append("  ").append(job.name);
    // Pads the name to 18 columns: a name of 4 letters gets 14 spaces, and one of 17 or more still
    // gets one.
    text.append(18 - std::min<std::size_t>(job.name.size(), 17), ' ');
    std::string_view entry = label(job.number);
    while (entry.ends_with(' ')) entry.remove_suffix(1);
    text.append(english ? job.english : platform::console_text(entry)).append("\n");
  }
  return platform::write_answer(program, text);
}

std::string_view code_mode_label(int mode) { return mode_info(mode).name; }
std::string_view correction_label(int op) { return correction_of(op).entry; }

int run_screen(const std::vector<std::string>& operands) {
  return platform::run_on_terminal([&] {
    // Only the first file is loaded; the rest are not looked at.
    std::vector<std::string> file;
    // The program works with DOS paths, so the host's spelling is converted here.
    if (!operands.empty()) file.push_back(dos::from_host_argument(operands.front()));
    return run_recoder(file);
  });
}

}  // namespace

int run_recoder_command(const std::vector<std::string>& arguments) {
  // The letters of the first set take a value, those of the second stand alone.
  const platform::command_line line = platform::scan_command_line(arguments, "met", "hV");
  if (!line.error.empty()) return refuse(line.error);
  if (line.has('h')) return platform::write_answer(program, usage);
  if (line.has('V'))
    return platform::write_answer(program, platform::version_line(program, "screens of version " +
                                                                            std::string(file_manager::screens_version)));
  const std::string* mode = line.value_of('m');
  const std::string* correction = line.value_of('e');
  const std::string* table = line.value_of('t');
  // With neither -m nor -e this is a screen run, where a table has no use.
  if (!mode && !correction) return table ? refuse("-t goes with -m user") : run_screen(line.operands);
  // From here on exactly one of the two is set, so testing mode alone tells which pointer may be
  // read.
  if (mode && correction) return refuse("-m and -e do not go together");
  // Help is answered before the job is looked up and before files are asked for, so it needs no
  // FILE.
  if (mode && *mode == "help")
    return list_jobs("Code modes of recoder -m, by name or by menu number:\n", code_mode_jobs(), code_mode_label);
  if (correction && *correction == "help")
    return list_jobs("Corrections of recoder -e, by name or by menu number:\n", correction_jobs(), correction_label);
  batch_request request{.what = mode ? batch_request::kind::recode : batch_request::kind::correct, .job = {}, .user_table = {}};
  const batch_job* job = find_job(mode ? code_mode_jobs() : correction_jobs(), mode ? *mode : *correction);
  if (!job) return refuse((mode ? "no code mode \"" + *mode : "no correction \"" + *correction) + "\" (try help)");
  request.job = *job;
  const bool user = mode && job->number == user_mode;
  // The user mode and the table must come together or not at all: -m user alone gets the first
  // message, and -t with any other mode or with -e gets the second.
  if (user != (table != nullptr)) return refuse(user ? "-m user needs -t TABLE" : "-t goes with -m user");
  if (table) request.user_table = *table;
  if (line.operands.empty()) return refuse("no file to work on");
  return platform::run_unattended([&] { return run_batch(request, line.operands); });
}

}  // namespace recoder
