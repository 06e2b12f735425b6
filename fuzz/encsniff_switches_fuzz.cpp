// links: encsniff_core
// The command line: NUL-separated arguments. Whatever they are, the chosen
// encodings lie in the registry or are UTF-8, the file names are exactly the arguments
// after the switches, and the same line always gives the same settings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "encsniff/switches.h"
#include "fuzz/require.h"

namespace {
bool same_settings(const encsniff::run_settings& a, const encsniff::run_settings& b) {
  return a.output_encoding == b.output_encoding && a.forced_input_encoding == b.forced_input_encoding &&
         a.quoted_printable == b.quoted_printable && a.text_output == b.text_output && a.silent == b.silent &&
         a.pipe_mode == b.pipe_mode && a.messages_language == b.messages_language && a.what == b.what &&
         a.version_request == b.version_request && a.suite_version_request == b.suite_version_request && a.fault == b.fault && a.faulty_switch == b.faulty_switch &&
         a.list_encodings == b.list_encodings && a.file_names == b.file_names;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = std::min(line.find('\0', start), line.size());
    arguments.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  const auto settings = encsniff::parse_switches(arguments);
  // The registry's encodings, or UTF-8 just past them.
  const auto known = [](int encoding) { return encoding >= 0 && encoding <= encsniff::utf8_index; };
  fuzz::require(known(settings.output_encoding));
  fuzz::require(!settings.forced_input_encoding || known(*settings.forced_input_encoding));
  // A fault names a switch of the line; none is left without one.
  fuzz::require((settings.fault == encsniff::usage_fault::none) == settings.faulty_switch.empty());
  if (settings.what == encsniff::request::error)
    fuzz::require(std::find(arguments.begin(), arguments.end(), settings.faulty_switch) != arguments.end());
  if (settings.what != encsniff::request::error) {
    fuzz::require(settings.file_names.size() <= arguments.size());
    const std::size_t first_name = arguments.size() - settings.file_names.size();
    // Only the "--" that ends them stands between the switches and a name
    // that looks like one.
    const bool ended = first_name > 0 && arguments[first_name - 1] == "--";
    for (std::size_t i = 0; i < first_name; ++i) fuzz::require(encsniff::is_switch(arguments[i]));
    if (!settings.file_names.empty() && !ended) fuzz::require(!encsniff::is_switch(arguments[first_name]));
    for (std::size_t i = 0; i < settings.file_names.size(); ++i)
      fuzz::require(settings.file_names[i] == arguments[first_name + i]);
  }
  fuzz::require(same_settings(settings, encsniff::parse_switches(arguments)));
  return 0;
}
