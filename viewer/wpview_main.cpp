// WPVIEW.EXE FILE: shows a text file in code page 866 on the user's terminal.
#include "platform/dos/dos.h"
#include "platform/runtime/start_memory.h"
#include "platform/runtime/streams.h"
#include "platform/screen/terminal.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) {
  if (!platform::memory_to_start()) return platform::no_memory_to_start_exit;
  if (argc < 2) {
    platform::write_message(platform::console_stream::error, "usage: WPVIEW.EXE FILE\n");
    return 2;
  }
  return platform::run_on_terminal([&] { return viewer::run_viewer(dos::from_host_argument(argv[1])); });
}
