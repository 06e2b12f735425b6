#include "viewer/viewer_command.h"

#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/runtime/command_line.h"
#include "platform/runtime/streams.h"
#include "platform/screen/terminal.h"
#include "viewer/viewer.h"

namespace viewer {

namespace {

constexpr int usage_error = 2;
constexpr std::string_view version_line = "WPVIEW.EXE 1.0.0\n";
constexpr std::string_view usage =
    "usage: WPVIEW.EXE [-e ENCODING] [FILE]   FILE on the whole terminal\n"
    "       COMMAND | WPVIEW.EXE [-e ENCODING] [-]   what comes through the pipe\n"
    "ENCODING: UTF-8, CP866, CP1251, KOI8-R, ISO-8859-5 or Mac; without -e the\n"
    "viewer recognises it. F1 on the screen lists the keys.\n"
    "A FILE whose name starts with \"-\" is named after \"--\".\n";

void write_out(std::string_view text) { platform::write_console_bytes(platform::console_stream::output, text); }

int refuse(std::string_view why) {
  platform::write_report_line("WPVIEW.EXE", why);
  platform::write_console_bytes(platform::console_stream::error, usage);
  return usage_error;
}

// The pipe copied whole into a nameless file, which the viewer can read
// anywhere as often as it likes.
int view_standard_input(const viewer_options& options) {
  platform::open_result copy = platform::create_temporary();
  if (!copy.file) {
    platform::write_report_line("WPVIEW.EXE", "cannot make a copy of standard input: " + platform::error_text(copy.error));
    return 1;
  }
  platform::stream input = platform::standard_input();
  std::vector<std::uint8_t> block(platform::stream_block_size);
  std::int64_t size = 0;
  for (std::ptrdiff_t got; (got = input.read(block.data(), block.size())) != 0; size += got) {
    if (got < 0 || !copy.file->write(block.data(), static_cast<std::size_t>(got))) {
      const int error = got < 0 ? input.error() : copy.file->error();
      platform::write_report_line("WPVIEW.EXE", "cannot read standard input: " + platform::error_text(error));
      return 1;
    }
  }
  if (!platform::standard_input_from_terminal()) {
    platform::write_report_line("WPVIEW.EXE", "needs a terminal for its keys, and there is none");
    return 1;
  }
  viewer_options shown = options;
  shown.shown_name = "-";
  return platform::run_on_terminal([&] { return run_viewer(std::move(*copy.file), size, shown); });
}

}  // namespace

int run_viewer_command(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && arguments.front() == "--version") {
    write_out(version_line);
    return 0;
  }
  const platform::command_line line = platform::scan_command_line(arguments, "e", "h");
  if (!line.error.empty()) return refuse(line.error);
  if (line.has('h')) {
    write_out(usage);
    return 0;
  }
  viewer_options options;
  if (const std::string* name = line.value_of('e')) {
    options.encoding = encoding_named(*name);
    if (!options.encoding) return refuse("no encoding \"" + *name + "\"");
  }
  if (line.operands.size() > 1) return refuse("one file at a time");
  const bool piped = line.operands.empty() ? !platform::standard_input().is_terminal() : line.operands.front() == "-";
  if (piped) return view_standard_input(options);
  if (line.operands.empty()) return refuse("no file to show");
  return platform::run_on_terminal(
      [&] { return run_viewer(dos::from_host_argument(line.operands.front()), options); });
}

}  // namespace viewer
