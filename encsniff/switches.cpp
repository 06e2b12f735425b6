/*
 * Turns the program's arguments into one run_settings, scanning from left to right up to the first
 * argument that is_switch rejects. A switch other than "--" is tried as a long form, then as an
 * encoding number, then as a letter, and a later one overwrites what an earlier one set in the
 * same field. A number out of range or an unknown switch ends the scan before any file names are
 * gathered, while trailing characters are noted and the scan goes on.
 */
#include "encsniff/switches.h"

#include <algorithm>
#include <cstdint>

namespace encsniff {

namespace {
// What may stand alone after "/". A letter added to apply_letter has to be added here too, or its
// "/" form is taken for a file name.
constexpr std::string_view switch_characters = "0123456789aAwWkKiImMuUeEqQh?Hpstvlrg";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading decimal digits; the rest of the argument is ignored. Wide enough
// that no number folds back into the range of encodings.
std::int64_t leading_number(std::string_view text) {
  constexpr std::int64_t ceiling = 1'000'000;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!is_digit(c)) break;
    // Clamping at each digit keeps the sum at 10,000,009 or less, so a number of any length cannot
    // overflow.
    value = std::min(value * 10 + (c - '0'), ceiling);
  }
  return value;
}

void choose_encoding(char prefix, int encoding, run_settings& settings) {
  if (prefix == '+')
    settings.forced_input_encoding = encoding;
  else
    settings.output_encoding = encoding;
  // Only "-" and "/" count as choosing the output; "+" leaves the flag as it was.
  if (prefix != '+') settings.output_chosen = true;
}

// Gives false when the switch is not one the program knows.
bool apply_letter(char prefix, char letter, run_settings& settings) {
  if (const auto encoding = encoding_of_letter(letter)) {
    choose_encoding(prefix, *encoding, settings);
    return true;
  }
  switch (letter) {
    case 'e': case 'E': settings.messages_language = language::english; return true;
    case 'q': case 'Q': settings.quoted_printable = true; return true;
    case 'h': case '?': settings.what = request::usage; return true;
    case 'H': settings.what = request::full_help; return true;
    case 'p': settings.pipe_mode = true; return true;
    case 's': settings.silent = true; return true;
    case 't': settings.text_output = true; return true;
    case 'v': settings.version_request = true; return true;
    case 'l': settings.list_encodings = true; return true;
    case 'r': settings.repair = true; return true;
    case 'g': settings.plain_guess = true; return true;
    default: return false;
  }
}

// Stopping the scan is left to the caller. When it goes on, a later -h replaces `what` but leaves
// the fault and its switch recorded.
void note_fault(usage_fault fault, std::string_view argument, run_settings& settings) {
  settings.what = request::error;
  settings.fault = fault;
  settings.faulty_switch = argument;
}

// The conventions every command has besides its own switches; gives false
// when `argument` is none of them.
bool apply_long_form(std::string_view argument, run_settings& settings) {
  if (argument == "--help") settings.what = request::full_help;
  else if (argument == "--version") settings.suite_version_request = true;
  else if (argument == "--repair")
    settings.repair = true;
  else if (argument == "--guess=classic")
    settings.plain_guess = true;
  else return false;
  return true;
}
}  // namespace

bool is_switch(std::string_view argument) {
  if (argument.empty() || argument == "-") return false;
  if (argument[0] == '+' || argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  const std::string_view rest = argument.substr(1);
  if (rest.size() == 1) return switch_characters.find(rest[0]) != std::string_view::npos;
  // all_of holds for an empty range, so a lone "/" has to be ruled out first. "/12x" is a name,
  // though "-12x" reads as 12.
  return !rest.empty() && std::all_of(rest.begin(), rest.end(), is_digit);
}

run_settings parse_switches(std::span<const std::string_view> arguments) {
  run_settings settings;
  std::size_t next = 0;
  for (; next < arguments.size() && is_switch(arguments[next]); ++next) {
    const std::string_view argument = arguments[next];
    if (argument == "--") {
      // The break skips the loop's own increment, and "--" must not become a file name.
      ++next;
      break;
    }
    if (apply_long_form(argument, settings)) continue;
    const char prefix = argument[0];
    // A lone "+" has no letter; the null character stands in and ends as an unknown switch.
    const char letter = argument.size() > 1 ? argument[1] : '\0';
    if (is_digit(letter)) {
      const std::int64_t number = leading_number(argument.substr(1));
      if (number < 1 || number > encoding_count) {
        note_fault(usage_fault::number_out_of_range, argument, settings);
        return settings;
      }
      choose_encoding(prefix, static_cast<int>(number - 1), settings);
      continue;
    }
    if (!apply_letter(prefix, letter, settings)) {
      note_fault(usage_fault::unknown_switch, argument, settings);
      return settings;
    }
    // The letter has already taken effect here: "-kx" sets the output encoding and is then noted
    // as a fault.
    if (argument.size() > 2) note_fault(usage_fault::trailing_characters, argument, settings);
  }
  settings.file_names.assign(arguments.begin() + static_cast<std::ptrdiff_t>(next), arguments.end());
  return settings;
}

}  // namespace encsniff
