// WPVIEW.EXE [-e ENCODING] [FILE | -]: shows a Russian text file, or
// standard input, on the user's terminal.
#include <string>
#include <vector>

#include "platform/runtime/start_memory.h"
#include "viewer/viewer_command.h"

int main(int argc, char** argv) {
  if (!platform::memory_to_start()) return platform::no_memory_to_start_exit;
  return viewer::run_viewer_command(std::vector<std::string>(argv + 1, argv + argc));
}
