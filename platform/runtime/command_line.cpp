/*
 * Sorts a program's arguments in one pass into switches and operands, stopping at the first it
 * cannot accept and putting the reason in `error`. A failed scan still carries what it had
 * gathered, so `error` has to be tested before the rest is used. refuse_command_line can then
 * print that reason and supply the exit code.
 */
#include "platform/runtime/command_line.h"

#include <cctype>

#include "platform/runtime/streams.h"

namespace platform {

const std::string* command_line::value_of(char letter) const {
  // The result points into `switches`, so it must not outlive the command_line or a later
  // push_back.
  for (const auto& given : switches)
    if (given.letter == letter) return &given.value;
  return nullptr;
}

command_line scan_command_line(const std::vector<std::string>& arguments, std::string_view with_value,
                               std::string_view plain) {
  command_line line;
  const auto fail = [&line](std::string why) {
    line.error = std::move(why);
    return line;
  };
  bool switches_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (switches_ended || argument.size() < 2 || argument.front() != '-') {
      line.operands.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      switches_ended = true;
      continue;
    }
    // Rewriting the long form here sends it through the checks below, so "-h --help" fails as
    // "switch -h given twice".
    if (argument == "--help" && plain.find('h') != std::string_view::npos) argument = "-h";
    if (argument == "--version" && plain.find('V') != std::string_view::npos) argument = "-V";
    const char letter = argument[1];
    // Excluding '-' as a letter keeps "--verbose" an unknown switch whatever the lists hold.
    const bool takes_value = letter != '-' && with_value.find(letter) != std::string_view::npos;
    const bool is_plain = letter != '-' && plain.find(letter) != std::string_view::npos;
    if (!takes_value && !is_plain) return fail("unknown switch " + std::string(argument));
    if (line.has(letter)) return fail("switch -" + std::string(1, letter) + " given twice");
    std::string value;
    if (takes_value) {
      if (argument.size() > 2) {
        value = argument.substr(2);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken unexamined, even one like "-x" or "--", and the increment
        // keeps the loop from reading it again.
        value = arguments[++i];
      } else {
        return fail("switch -" + std::string(1, letter) + " needs a value");
      }
    } else if (argument.size() > 2) {
      return fail("unknown switch " + std::string(argument));
    }
    line.switches.push_back({letter, std::move(value)});
  }
  return line;
}

int refuse_command_line(std::string_view program, std::string_view why, std::string_view usage) {
  write_report_line(program, why);
  write_console_bytes(console_stream::error, usage);
  return usage_error;
}

bool same_choice(std::string_view given, std::string_view name) {
  if (given.size() != name.size()) return false;
  // The casts matter because std::tolower is undefined for negative values, which a plain char
  // above 0x7F can have.
  for (std::size_t i = 0; i < given.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(given[i])) != std::tolower(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

}  // namespace platform
