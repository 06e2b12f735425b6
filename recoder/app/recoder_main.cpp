// recoder [FILE]: the byte recoder on the user's terminal.
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/screen/terminal.h"
#include "recoder/app/recoder_program.h"

int main(int argc, char** argv) {
  return platform::run_on_terminal([&] {
    // Only the first argument names the file; the rest are not looked at.
    std::vector<std::string> arguments;
    if (argc > 1) arguments.push_back(dos::from_host_argument(argv[1]));
    return recoder::run_recoder(arguments);
  });
}
