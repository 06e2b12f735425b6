/*
 * Runs a table of argument lists through scan_command_line and compares each result, flattened to
 * one string, with the expected text. The same column holds either the switches or the error
 * message, so a row covers success or failure alike. Operands are compared only when the scan
 * succeeds.
 */
#include "platform/runtime/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct scan_case {
  const char* what;
  std::vector<std::string> arguments;
  std::string switches;  // letter=value;... of the scan, or the error
  std::vector<std::string> operands;
};

// An error hides any switches read before it: "-o a -o b" gives just "switch -o given twice". A
// plain switch has an empty value and shows as "h=;".
std::string described(const command_line& line) {
  if (!line.error.empty()) return line.error;
  std::string text;
  for (const auto& given : line.switches) text += std::string(1, given.letter) + "=" + given.value + ";";
  return text;
}

TEST(command_line, switches_and_operands_as_linux_tools_read_them) {
  const scan_case cases[] = {
      {"value apart and joined", {"-o", "reflow", "a", "-tT.TBL"}, "o=reflow;t=T.TBL;", {"a"}},
      {"switches after files", {"a", "b", "-o", "x"}, "o=x;", {"a", "b"}},
      {"a value may start with -", {"-o", "-x", "a"}, "o=-x;", {"a"}},
      {"after -- everything is a file", {"-o", "x", "--", "-h", "--", "-"}, "o=x;", {"-h", "--", "-"}},
      {"a lone - is a file", {"-"}, "", {"-"}},
      {"--help", {"--help"}, "h=;", {}},
      {"--version", {"--version"}, "V=;", {}},
      {"unknown switch", {"a", "-q", "b"}, "unknown switch -q", {"a"}},
      {"unknown long switch", {"--verbose"}, "unknown switch --verbose", {}},
      {"a plain switch takes no value", {"-hx"}, "unknown switch -hx", {}},
      {"missing value", {"a", "-o"}, "switch -o needs a value", {"a"}},
      {"given twice", {"-o", "a", "-o", "b"}, "switch -o given twice", {}},
  };
  for (const auto& c : cases) {
    // The rows share the same assertions, so the trace tells which one failed.
    SCOPED_TRACE(c.what);
    // Every row is scanned with `o` and `t` taking a value and `h` and `V` plain, so `q` is
    // unknown.
    const command_line line = scan_command_line(c.arguments, "ot", "hV");
    EXPECT_EQ(described(line), c.switches);
    if (line.error.empty()) {
      EXPECT_EQ(line.operands, c.operands);
    }
  }
}

}  // namespace
}  // namespace platform
