// A command line read as Linux tools read theirs: switches of one letter,
// "-x VALUE" or "-xVALUE" for one that takes a value, switches and operands
// in any order, "--" ending the switches so that a file whose name starts
// with "-" can be named after it. A lone "-" is an operand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct command_line {
  struct given_switch {
    char letter;
    std::string value;  // empty for a switch without one
  };
  std::vector<given_switch> switches;  // in the order given, each letter once
  std::vector<std::string> operands;
  std::string error;  // why the line is not well formed; empty when it is

  // The value of `letter`, or null when it was not given.
  const std::string* value_of(char letter) const;
  bool has(char letter) const { return value_of(letter) != nullptr; }
};

// `with_value` lists the letters that take a value, `plain` those that take
// none; "--help" stands for "-h" when "h" is plain, "--version" for "-V"
// when "V" is. An unknown switch, a
// missing value or a switch given twice is an error, never an operand.
command_line scan_command_line(const std::vector<std::string>& arguments, std::string_view with_value,
                               std::string_view plain);

// Exit code of a command line that is not understood.
inline constexpr int usage_error = 2;

// Says why the command line is not understood, "PROGRAM: WHY", then the
// usage, on the error stream; gives usage_error.
int refuse_command_line(std::string_view program, std::string_view why, std::string_view usage);

// A switch's value names a choice without regard to the case of its ASCII
// letters, as "-o Reflow" or "-m KOI-TO-DOS" are typed.
bool same_choice(std::string_view given, std::string_view name);

}  // namespace platform
