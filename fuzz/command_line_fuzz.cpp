// links: platform_runtime
// A command line: NUL-separated arguments. Whatever they are, a well-formed
// scan gives only known letters, values only to the switches that take
// them, keeps the operands in their order, scans the same way again and
// the same as the line written out plainly.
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
  constexpr std::string_view with_value = "met", plain = "hV";
  const platform::command_line scan = platform::scan_command_line(arguments, with_value, plain);
  const platform::command_line again = platform::scan_command_line(arguments, with_value, plain);
  fuzz::require(scan.error == again.error && scan.operands == again.operands &&
                scan.switches.size() == again.switches.size());
  if (!scan.error.empty()) return 0;
  std::vector<std::string> canonical;
  for (const auto& given : scan.switches) {
    const bool valued = with_value.find(given.letter) != std::string_view::npos;
    fuzz::require(valued || plain.find(given.letter) != std::string_view::npos);
    fuzz::require(valued || given.value.empty());
    canonical.push_back("-" + std::string(1, given.letter));
    if (valued) canonical.push_back(given.value);
  }
  // The same line written out plainly (each value apart, every file after
  // "--") scans the same way.
  canonical.emplace_back("--");
  canonical.insert(canonical.end(), scan.operands.begin(), scan.operands.end());
  const platform::command_line plain_scan = platform::scan_command_line(canonical, with_value, plain);
  fuzz::require(plain_scan.error.empty() && plain_scan.operands == scan.operands &&
                plain_scan.switches.size() == scan.switches.size());
  for (std::size_t i = 0; i < scan.switches.size(); ++i)
    fuzz::require(plain_scan.switches[i].letter == scan.switches[i].letter &&
                  plain_scan.switches[i].value == scan.switches[i].value);
  // The operands are the arguments that are no switch, in their order.
  std::size_t next = 0;
  for (const auto& argument : arguments)
    if (next < scan.operands.size() && argument == scan.operands[next]) ++next;
  fuzz::require(next == scan.operands.size());
  return 0;
}
