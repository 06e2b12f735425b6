// recoder [FILE]: the byte recoder on the user's terminal.
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/screen/backend.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/terminal.h"
#include "recoder/app/recoder_program.h"

int main(int argc, char** argv) {
  auto terminal = platform::open_terminal();
  if (!terminal) return 1;
  platform::use_backend(std::move(terminal));
  // Only the first argument names the file; the rest are not looked at.
  std::vector<std::string> arguments;
  if (argc > 1) arguments.push_back(dos::from_host_argument(argv[1]));
  return platform::run_program([&] { return recoder::run_recoder(arguments); });
}
