// The command line: switches first, then at most two file names, or any
// number of them for the listing of encodings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "encsniff/registry.h"

namespace encsniff {

enum class language { russian, english };
enum class request { none, usage, error, full_help };

// Why a command line cannot be carried out.
enum class usage_fault { none, unknown_switch, trailing_characters, number_out_of_range };

struct run_settings {
  int output_encoding = cp866_index;
  std::optional<int> forced_input_encoding;  // none: guess
  bool quoted_printable = false;
  bool text_output = false;  // a named output gets LF as CR LF
  bool silent = false;
  bool pipe_mode = false;
  language messages_language = language::russian;
  request what = request::none;
  bool version_request = false;
  // --version: the suite's version line, as every program of it answers.
  bool suite_version_request = false;
  // Name the encoding of every file named, converting nothing.
  bool list_encodings = false;
  // Undo the wrong conversions that garbled the text (-r, --repair).
  bool repair = false;
  // An output switch was given; a repair otherwise writes the text's own encoding.
  bool output_chosen = false;
  // The guess exactly as first specified, without the tie-breaks of the
  // model of Russian text or the readier taking of UTF-8 (-g, --guess=classic).
  bool plain_guess = false;
  // The fault behind request::error, and the switch it lies in.
  usage_fault fault = usage_fault::none;
  std::string faulty_switch;
  std::vector<std::string> file_names;
};

// An argument starting with "+" or "-" is a switch, but for a lone "-",
// which names standard input or output. One starting with "/" is
// a switch only when one switch character or a number follows, since on this
// system "/" also begins every absolute path.
bool is_switch(std::string_view argument);

// The arguments after the program's name. "--" ends the switches, so that
// a name may begin with "+" or "-"; "--help" asks for the full help and
// "--version" for the version, as on every other command; "--repair" is
// -r and "--guess=classic" is -g. A name "-" stands for standard input as the
// first name and for standard output as the second (a file of that name is
// "./-").
run_settings parse_switches(std::span<const std::string_view> arguments);

}  // namespace encsniff
