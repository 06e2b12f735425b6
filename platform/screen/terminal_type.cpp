// Apart from the screen code: the database's header defines every
// capability name ("columns", "lines", ...) as a macro.
#include "platform/screen/internal/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace platform::terminal_type {

fitness of_terminal() {
  int status = 0;
  // With a status to fill, the lookup reports nothing on the terminal.
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return fitness::unknown;
  const char* move = tigetstr("cup");
  const bool moves = move != nullptr && move != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return moves ? fitness::usable : fitness::no_cursor_addressing;
}

}  // namespace platform::terminal_type
