/*
 * Passes the arguments after the program name to run_encsniff, whose result becomes the exit code.
 */
#include <string_view>
#include <vector>

#include "encsniff/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return encsniff::run_encsniff(argv[0], arguments);
}
