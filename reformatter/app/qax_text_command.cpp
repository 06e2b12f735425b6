/*
 * Turns the host's command line into one of three things: a printed answer, the menu screen, or an
 * unattended batch run. Arguments first have their long encoding switch rewritten to the short
 * one, then go through the platform's scanner, and the result is checked in a fixed order: scan
 * errors, encoding, help, version, operation. With no operation named the menu starts on the
 * terminal; otherwise the operation is looked up in the shared table and handed with the operands
 * to the batch code.
 */
#include "reformatter/app/qax_text_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/runtime/command_line.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/version_line.h"
#include "platform/screen/terminal.h"
#include "platform/screen/unattended.h"
#include "reformatter/app/internal/batch.h"
#include "reformatter/app/qax_text.h"
#include "reformatter/core/text_operations.h"
#include "reformatter/screens/menu_screen.h"

namespace reformatter {

namespace {

constexpr std::string_view program = "QAX_TEXT";

constexpr std::string_view usage =
    "usage: QAX_TEXT [FILE]                 the menu screen on FILE\n"
    "       QAX_TEXT -o OPERATION FILE...   one operation on each FILE, no screen\n"
    "       QAX_TEXT -o help                the operations and their codes\n"
    "       QAX_TEXT --version              the version\n"
    "  -e, --encoding cp866|utf-8           read every FILE so, whatever its first\n"
    "                                       64 KB look like\n"
    "A FILE whose name starts with \"-\" is named after \"--\".\n";

int refuse(std::string_view why) { return platform::refuse_command_line(program, why, usage); }

constexpr std::string_view encoding_switch = "--encoding";

// The long form of -e, alone or with "=VALUE", before any "--".
std::vector<std::string> with_short_switches(const std::vector<std::string>& arguments) {
  std::vector<std::string> result;
  bool switches_ended = false;
  for (const auto& argument : arguments) {
    // Once "--" has been met the flag stays set, so a later file named "--encoding" passes through
    // unchanged. The "--" itself is copied too, since the scanner needs it.
    switches_ended = switches_ended || argument == "--";
    if (!switches_ended && argument == encoding_switch) {
      result.emplace_back("-e");
    } else if (!switches_ended && argument.starts_with(std::string(encoding_switch) + "=")) {
      // The value is glued to the short switch: "--encoding=utf-8" becomes "-eutf-8". The extra 1
      // skips the "=".
      result.emplace_back("-e" + argument.substr(encoding_switch.size() + 1));
    } else {
      result.push_back(argument);
    }
  }
  return result;
}

// Leaves `encoding` untouched and gives false for an unknown value, so the caller can refuse it.
// "utf8" is taken as well, though the usage text names only "utf-8".
bool read_encoding(const std::string& value, std::optional<text_encoding>& encoding) {
  if (platform::same_choice(value, "cp866")) {
    encoding = text_encoding::cp866;
  } else if (platform::same_choice(value, "utf-8") || platform::same_choice(value, "utf8")) {
    encoding = text_encoding::utf8;
  } else {
    return false;
  }
  return true;
}

// The menu's labels in the user's own character set, whatever the output
// is, so that the listing reads right in a pager or a file; in English
// where the set has no Russian letters.
int list_operations() {
  const bool english = platform::messages_in_english();
  std::string text = "Operations of QAX_TEXT -o, by name or by menu page and position:\n";
  for (const auto& operation : text_operations()) {
    const std::string code = code_of(operation);
    std::string name(operation.name);
    const text_operation* named = find_operation(operation.name);
    // Both pointers lead into the same table, so comparing addresses tells whether this row owns
    // its name. B3 shares "collapse-empty" with A5 and is listed as "(A5)", because typing the
    // name would run A5.
    if (named != &operation) name = "(" + code_of(*named) + ")";
    text.append("  ").append(code).append(4 - code.size(), ' ');
    // Pads to a 16-column field, with at least one blank after a longer name: "split" gets 11
    // blanks, the 15 letters of "reflow-indented" get one.
    text.append(name).append(16 - std::min<std::size_t>(name.size(), 15), ' ');
    text.append(english ? operation.english : platform::console_text(operation.label)).append("\n");
  }
  for (const auto& idle : idle_positions())
    text.append("  ").append(code_of(idle)).append(" is no text operation.\n");
  return platform::write_answer(program, text);
}

}  // namespace

int run_qax_text_command(const std::vector<std::string>& arguments) {
  const platform::command_line line = platform::scan_command_line(with_short_switches(arguments), "oe", "hV");
  if (!line.error.empty()) return refuse(line.error);
  std::optional<text_encoding> encoding;
  // Without -e the optional stays empty. A bad value is refused here even when help or the version
  // is also asked for.
  if (const std::string* value = line.value_of('e'); value && !read_encoding(*value, encoding))
    return refuse("the encoding is cp866 or utf-8, not \"" + *value + "\"");
  if (line.has('h')) return platform::write_answer(program, usage);
  if (line.has('V'))
    return platform::write_answer(program, platform::version_line(program, "screens of version " +
                                                                            std::string(screens_version)));
  const std::string* operation_name = line.value_of('o');
  if (!operation_name) {
    return platform::run_on_terminal([&] {
      // Only the first file is worked on; the rest are not looked at.
      std::vector<std::string> file;
      // run_qax_text expects DOS paths, so the host's name is converted here; the batch form below
      // gets its operands as typed. With no operand the list stays empty.
      if (!line.operands.empty()) file.push_back(dos::from_host_argument(line.operands.front()));
      return run_qax_text(file, encoding);
    });
  }
  // "help" is tested before the table is searched, so an operation of that name could not be
  // reached by it.
  if (*operation_name == "help") return list_operations();
  const text_operation* operation = find_operation(*operation_name);
  if (!operation) return refuse("no text operation \"" + *operation_name + "\" (QAX_TEXT -o help lists them)");
  if (line.operands.empty()) return refuse("no file to work on");
  return platform::run_unattended([&] { return run_batch(*operation, line.operands, encoding); });
}

}  // namespace reformatter
