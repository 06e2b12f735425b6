/*
 * Turns the command line into one run of the viewer. Questions about the program are answered
 * first, then the encoding and the number of operands are checked, and last comes the choice
 * between standard input and a named file. A line that is not understood leaves through refuse
 * before run_on_terminal is reached. Piped input is first copied to a temporary file, so both ways
 * end in a run_viewer call made inside run_on_terminal.
 */
#include "viewer/viewer_command.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/runtime/command_line.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/version_line.h"
#include "platform/screen/terminal.h"
#include "viewer/viewer.h"

namespace viewer {

namespace {

constexpr std::string_view program = "WPVIEW.EXE";
constexpr std::string_view usage =
    "usage: WPVIEW.EXE [-e ENCODING] FILE      FILE on the screen\n"
    "       COMMAND | WPVIEW.EXE [-e ENCODING]  what comes through the pipe (or FILE -)\n"
    "       WPVIEW.EXE --version               the version\n"
    "ENCODING: UTF-8, CP866, CP1251, KOI8-R, ISO-8859-5 or Mac; without -e the\n"
    "viewer recognises it. F1 on the screen lists the keys.\n"
    "A FILE whose name starts with \"-\" is named after \"--\".\n";

int refuse(std::string_view why) { return platform::refuse_command_line(program, why, usage); }

int fail(std::string_view why) {
  platform::write_report_line(program, why);
  return 1;
}

// The pipe copied whole into a nameless file, which the viewer can read
// anywhere as often as it likes.
int view_standard_input(const viewer_options& options) {
  platform::open_result copy = platform::create_temporary();
  if (!copy.file) return fail("cannot make a copy of standard input: " + platform::error_text(copy.error));
  platform::stream input = platform::standard_input();
  std::vector<std::uint8_t> block(platform::stream_block_size);
  std::int64_t size = 0;
  // A read of 0 ends the loop and a negative one is an error. size grows only after the block is
  // written, so it matches the bytes in the copy.
  for (std::ptrdiff_t got; (got = input.read(block.data(), block.size())) != 0; size += got) {
    if (got < 0) return fail("cannot read standard input: " + platform::error_text(input.error()));
    if (!copy.file->write(block.data(), static_cast<std::size_t>(got)))
      return fail("cannot copy standard input: " + platform::error_text(copy.file->error()));
  }
  // Has to follow the copying: the pipe is read to its end before the keys are looked for on a
  // terminal.
  if (!platform::standard_input_from_terminal()) return fail("needs a terminal for its keys, and there is none");
  viewer_options shown = options;
  shown.shown_name = "-";
  // The stream is moved out of copy here, so the lambda can run only once and copy.file is not to
  // be used afterwards.
  return platform::run_on_terminal([&] { return run_viewer(std::move(*copy.file), size, shown); });
}

}  // namespace

int run_viewer_command(const std::vector<std::string>& arguments) {
  const platform::command_line line = platform::scan_command_line(arguments, "e", "hV");
  if (!line.error.empty()) return refuse(line.error);
  if (line.has('h')) return platform::write_answer(program, usage);
  if (line.has('V')) return platform::write_answer(program, platform::version_line(program, ""));
  viewer_options options;
  if (const std::string* name = line.value_of('e')) {
    // An unknown name leaves the optional empty, which to the viewer means "recognise it"; without
    // the refusal a misspelt -e would pass unnoticed.
    options.encoding = encoding_named(*name);
    if (!options.encoding) return refuse("no encoding \"" + *name + "\"");
  }
  if (line.operands.size() > 1) return refuse("one file at a time: " + line.operands[1] + " is one too many");
  // An operand outranks the pipe: with b.txt named, standard input is left unread even when it is
  // not a terminal.
  const bool piped = line.operands.empty() ? !platform::standard_input().is_terminal() : line.operands.front() == "-";
  if (piped) return view_standard_input(options);
  if (line.operands.empty()) return refuse("no file to show");
  return platform::run_on_terminal([&] { return run_viewer(dos::from_host_argument(line.operands.front()), options); });
}

}  // namespace viewer
