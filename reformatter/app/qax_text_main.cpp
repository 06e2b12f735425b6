// QAX_TEXT [FILE] on the user's terminal, or QAX_TEXT -o OPERATION FILE...
// without a screen.
#include <string>
#include <vector>

#include "platform/runtime/start_memory.h"
#include "reformatter/app/qax_text_command.h"

int main(int argc, char** argv) {
  if (!platform::memory_to_start()) return platform::no_memory_to_start_exit;
  return reformatter::run_qax_text_command(std::vector<std::string>(argv + 1, argv + argc));
}
