#include "viewer/viewer_command.h"

#include <string_view>

#include "platform/dos/dos.h"
#include "platform/runtime/command_line.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/version_line.h"
#include "platform/screen/terminal.h"
#include "viewer/viewer.h"

namespace viewer {

namespace {

constexpr std::string_view program = "WPVIEW.EXE";
constexpr std::string_view usage =
    "usage: WPVIEW.EXE FILE        FILE, a CP866 text, on the screen\n"
    "       WPVIEW.EXE --version   the version\n"
    "A FILE whose name starts with \"-\" is named after \"--\".\n";

int refuse(std::string_view why) { return platform::refuse_command_line(program, why, usage); }

}  // namespace

int run_viewer_command(const std::vector<std::string>& arguments) {
  const platform::command_line line = platform::scan_command_line(arguments, "", "hV");
  if (!line.error.empty()) return refuse(line.error);
  if (line.has('h')) return platform::write_answer(program, usage);
  if (line.has('V')) return platform::write_answer(program, platform::version_line(program, ""));
  if (line.operands.empty()) return refuse("no file to show");
  if (line.operands.size() > 1) return refuse("one file at a time: " + line.operands[1] + " is one too many");
  return platform::run_on_terminal([&] { return run_viewer(dos::from_host_argument(line.operands.front())); });
}

}  // namespace viewer
