// links: platform_runtime
// A command line: NUL-separated arguments. Whatever they are, a well-formed
// scan accounts for every argument once (as a switch, its value, an
// operand or the "--" that ends the switches), gives only known letters,
// keeps the operands in their order, and the same line scans the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "platform/runtime/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = std::min(line.find('\0', start), line.size());
    arguments.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  constexpr std::string_view with_value = "met", plain = "h";
  const platform::command_line scan = platform::scan_command_line(arguments, with_value, plain);
  const platform::command_line again = platform::scan_command_line(arguments, with_value, plain);
  fuzz::require(scan.error == again.error && scan.operands == again.operands &&
                scan.switches.size() == again.switches.size());
  if (!scan.error.empty()) return 0;
  std::size_t used = scan.operands.size();
  for (const auto& given : scan.switches) {
    const bool valued = with_value.find(given.letter) != std::string_view::npos;
    fuzz::require(valued || plain.find(given.letter) != std::string_view::npos);
    fuzz::require(valued || given.value.empty());
    // A value comes joined to its switch or as the next argument.
    ++used;
    bool joined = false;
    for (const auto& argument : arguments) joined = joined || argument == "-" + std::string(1, given.letter) + given.value;
    if (valued && !joined) ++used;
  }
  std::size_t ends = 0;
  for (const auto& argument : arguments) ends += argument == "--";
  fuzz::require(used <= arguments.size() && arguments.size() - used <= ends);
  // The operands are the arguments that are no switch, in their order.
  std::size_t next = 0;
  for (const auto& argument : arguments)
    if (next < scan.operands.size() && argument == scan.operands[next]) ++next;
  fuzz::require(next == scan.operands.size());
  return 0;
}
