// WPVIEW.EXE FILE: shows a text file in code page 866 on the user's terminal.
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/screen/terminal.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: WPVIEW.EXE FILE\n", stderr);
    return 2;
  }
  return platform::run_on_terminal([&] { return viewer::run_viewer(dos::from_host_argument(argv[1])); });
}
