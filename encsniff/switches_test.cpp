/*
 * Checks parse_switches from the outside, mostly with tables of argument lists and the settings
 * expected of them. The cases cover the choice of encodings, the faults that end the scan and the
 * one that does not, the long forms, and the border between switches and file names. Each row is
 * parsed afresh, so no state passes from one to the next, and most checks print the argument at
 * issue to identify a failing row.
 */
#include "encsniff/switches.h"

#include <gtest/gtest.h>

#include <vector>

namespace encsniff {
namespace {

// The vector lives until the call returns, which is long enough: the settings keep the faulty
// switch and the file names as strings of their own.
run_settings parsed(std::vector<std::string_view> arguments) { return parse_switches(arguments); }

TEST(switches, encoding_switches) {
  struct example {
    std::vector<std::string_view> arguments;
    int output;
    std::optional<int> forced;
  };
  // Numbers count from 1 and indexes from 0, so "/14" expects 13. The last row shows that "-" and
  // "+" fill separate fields and do not overwrite each other.
  const example examples[] = {
      {{}, cp866_index, std::nullopt},
      {{"-k"}, koi8r_index, std::nullopt},
      {{"/W"}, cp1251_index, std::nullopt},
      {{"+i"}, cp866_index, iso8859_5_index},
      {{"+M", "-a"}, cp866_index, mac_index},
      {{"-k", "-w"}, cp1251_index, std::nullopt},  // the later one wins
      {{"-9"}, 8, std::nullopt},
      {{"/14"}, 13, std::nullopt},
      {{"+1x"}, cp866_index, 0},  // characters after a number are ignored
      {{"-12", "+2"}, 11, cp1251_index},
  };
  for (const example& e : examples) {
    const run_settings settings = parsed(e.arguments);
    // The first row has no arguments, so there is no element 0 to show.
    const std::string shown = e.arguments.empty() ? "" : std::string(e.arguments[0]);
    EXPECT_EQ(settings.output_encoding, e.output) << shown;
    EXPECT_EQ(settings.forced_input_encoding, e.forced) << shown;
    EXPECT_EQ(settings.what, request::none) << shown;
  }
}

TEST(switches, numbers_outside_the_registry_end_the_scan) {
  // 0 lies just below the range and 15 just above it. 65537 would become 1 if cut to sixteen bits,
  // and the twenty digits are more than 64 bits can hold.
  for (const std::string_view number : {"-0", "-15", "+15", "-65537", "-99999999999999999999"}) {
    // The switches around the number show where the scan ends: -k has taken effect, -w has not,
    // and "in" is not gathered as a name.
    const run_settings settings = parsed({"-k", number, "-w", "in"});
    EXPECT_EQ(settings.what, request::error) << number;
    EXPECT_EQ(settings.fault, usage_fault::number_out_of_range) << number;
    EXPECT_EQ(settings.faulty_switch, number) << number;
    EXPECT_EQ(settings.output_encoding, koi8r_index) << number;
    EXPECT_TRUE(settings.file_names.empty()) << number;
  }
}

TEST(switches, flags_and_requests) {
  // The prefixes are mixed on purpose: for a switch that chooses no encoding, "-", "/" and "+"
  // mean the same.
  const run_settings flags = parsed({"-e", "/q", "+t", "-s", "-p", "-v", "a", "b"});
  EXPECT_EQ(flags.messages_language, language::english);
  EXPECT_TRUE(flags.quoted_printable && flags.text_output && flags.silent && flags.pipe_mode &&
              flags.version_request);
  EXPECT_EQ(flags.file_names, (std::vector<std::string>{"a", "b"}));

  struct example {
    std::vector<std::string_view> arguments;
    request what;
  };
  // The two rows that pair "-kx" with "-h" differ only in order. Trailing characters do not stop
  // the scan, so whichever comes last decides `what`.
  const example examples[] = {
      {{"-h"}, request::usage},        {{"/?"}, request::usage},        {{"-H"}, request::full_help},
      {{"-kx"}, request::error},       {{"-kx", "-h"}, request::usage}, {{"-h", "-kx"}, request::error},
      {{"-x", "-h"}, request::error},  // an unknown switch stops the scan
      {{"-"}, request::none},          {{"+"}, request::error},         {{"-P"}, request::error},
      {{"-S"}, request::error},        {{"-T"}, request::error},        {{"-V"}, request::error},
  };
  for (const example& e : examples)
    EXPECT_EQ(parsed(e.arguments).what, e.what) << e.arguments[0] << " " << e.arguments.size();
  EXPECT_EQ(parsed({"-kx"}).output_encoding, koi8r_index);  // its effect has taken place
}

TEST(switches, the_fault_names_the_switch_it_lies_in) {
  struct example {
    std::vector<std::string_view> arguments;
    usage_fault fault;
    std::string_view faulty;
  };
  // In the first row the scan stops at "-x", so the "-h" after it cannot replace the error.
  // "--helpme" shows that a long form has to match as a whole.
  const example examples[] = {
      {{"-k", "-x", "-h"}, usage_fault::unknown_switch, "-x"},
      {{"--helpme"}, usage_fault::unknown_switch, "--helpme"},
      {{"-kx", "-s"}, usage_fault::trailing_characters, "-kx"},
      {{"+0"}, usage_fault::number_out_of_range, "+0"},
  };
  for (const example& e : examples) {
    const run_settings settings = parsed(e.arguments);
    EXPECT_EQ(settings.what, request::error) << e.faulty;
    EXPECT_EQ(settings.fault, e.fault) << e.faulty;
    EXPECT_EQ(settings.faulty_switch, e.faulty);
  }
}

TEST(switches, the_long_forms_every_command_has) {
  EXPECT_EQ(parsed({"--help"}).what, request::full_help);
  EXPECT_TRUE(parsed({"-k", "--version"}).suite_version_request);
  // "--" ends the switches: what follows is a name, whatever it begins with.
  const run_settings ended = parsed({"+w", "--", "+notes.txt", "-out"});
  EXPECT_EQ(ended.forced_input_encoding, cp1251_index);
  EXPECT_EQ(ended.what, request::none);
  EXPECT_EQ(ended.file_names, (std::vector<std::string>{"+notes.txt", "-out"}));
  // Only the first "--" ends the switches; the second is already a name.
  EXPECT_EQ(parsed({"--", "--"}).file_names, (std::vector<std::string>{"--"}));
}

TEST(switches, the_first_non_switch_and_all_after_it_are_names) {
  struct example {
    std::vector<std::string_view> arguments;
    std::vector<std::string> names;
  };
  // Once a name is met nothing after it is examined, so "-k" behind "in" stays a name. An empty
  // argument is a name too.
  const example examples[] = {
      {{"in", "-k"}, {"in", "-k"}},
      {{"-k", "in", "out", "x"}, {"in", "out", "x"}},
      // "/" begins every absolute path: it is a switch only before one
      // switch character or a number.
      {{"/home/u/in.txt", "out"}, {"/home/u/in.txt", "out"}},
      {{"/k", "/tmp"}, {"/tmp"}},
      {{"/"}, {"/"}},
      {{"/P"}, {"/P"}},
      {{"/12x"}, {"/12x"}},
      {{""}, {""}},
      // A lone "-" is standard input or output, never a switch.
      {{"-", "-"}, {"-", "-"}},
      {{"+w", "-", "out"}, {"-", "out"}},
  };
  for (const example& e : examples) EXPECT_EQ(parsed(e.arguments).file_names, e.names) << e.arguments[0];
}

}  // namespace
}  // namespace encsniff
