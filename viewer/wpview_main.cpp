// WPVIEW.EXE FILE: shows a text file in code page 866 on the user's terminal.
#include "platform/dos/dos.h"
#include "platform/dos/streams.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/terminal.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    platform::write_message(platform::console_stream::error, "usage: WPVIEW.EXE FILE\n");
    return 2;
  }
  auto terminal = platform::open_terminal();
  if (!terminal) return 1;
  platform::use_backend(std::move(terminal));
  const std::string file = dos::from_host_argument(argv[1]);
  return platform::run_program([&] { return viewer::run_viewer(file); });
}
