#include "reformatter/app/qax_text_command.h"

#include <algorithm>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/runtime/command_line.h"
#include "platform/runtime/streams.h"
#include "platform/screen/terminal.h"
#include "platform/screen/unattended.h"
#include "reformatter/app/internal/batch.h"
#include "reformatter/app/qax_text.h"
#include "reformatter/core/text_operations.h"

namespace reformatter {

namespace {

constexpr int usage_error = 2;

constexpr std::string_view usage =
    "usage: QAX_TEXT [FILE]                 the menu screen on FILE\n"
    "       QAX_TEXT -o OPERATION FILE...   one operation on each FILE, no screen\n"
    "       QAX_TEXT -o help                the operations and their codes\n"
    "A FILE whose name starts with \"-\" is named after \"--\".\n";

// A listing that cannot be written (a full disk, a closed pipe) fails the
// command, so that a script never takes it for one it got.
int write_out(std::string_view text) {
  return platform::write_console_bytes(platform::console_stream::output, text) ? 0 : 1;
}

int refuse(std::string_view why) {
  platform::write_report_line("QAX_TEXT", why);
  platform::write_console_bytes(platform::console_stream::error, usage);
  return usage_error;
}

// The menu's labels in the user's own character set, whatever the output
// is, so that the listing reads right in a pager or a file.
int list_operations() {
  std::string text = "Operations of QAX_TEXT -o, by name or by menu page and position:\n";
  for (const auto& operation : text_operations()) {
    const std::string code = code_of(operation);
    std::string name(operation.name);
    const text_operation* named = find_operation(operation.name);
    if (named != &operation) name = "(" + code_of(*named) + ")";
    text.append("  ").append(code).append(4 - code.size(), ' ');
    text.append(name).append(16 - std::min<std::size_t>(name.size(), 15), ' ');
    text.append(operation.label).append("\n");
  }
  for (const auto& idle : idle_positions())
    text.append("  ").append(code_of(idle)).append(" is no text operation.\n");
  return platform::write_message(platform::console_stream::output, text) ? 0 : 1;
}

}  // namespace

int run_qax_text_command(const std::vector<std::string>& arguments) {
  const platform::command_line line = platform::scan_command_line(arguments, "o", "h");
  if (!line.error.empty()) return refuse(line.error);
  if (line.has('h')) return write_out(usage);
  const std::string* operation_name = line.value_of('o');
  if (!operation_name) {
    return platform::run_on_terminal([&] {
      // Only the first file is worked on; the rest are not looked at.
      std::vector<std::string> file;
      if (!line.operands.empty()) file.push_back(dos::from_host_argument(line.operands.front()));
      return run_qax_text(file);
    });
  }
  if (*operation_name == "help") return list_operations();
  const text_operation* operation = find_operation(*operation_name);
  if (!operation) return refuse("no text operation \"" + *operation_name + "\" (QAX_TEXT -o help lists them)");
  if (line.operands.empty()) return refuse("no file to work on");
  return platform::run_unattended([&] { return run_batch(*operation, line.operands); });
}

}  // namespace reformatter
