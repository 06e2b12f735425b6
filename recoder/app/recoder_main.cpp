// recoder [FILE] on the user's terminal, or recoder -m MODE / -e CORRECTION
// FILE... without a screen.
#include <string>
#include <vector>

#include "platform/runtime/start_memory.h"
#include "recoder/app/recoder_command.h"

int main(int argc, char** argv) {
  if (!platform::memory_to_start()) return platform::no_memory_to_start_exit;
  return recoder::run_recoder_command(std::vector<std::string>(argv + 1, argv + argc));
}
