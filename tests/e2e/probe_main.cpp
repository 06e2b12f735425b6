// A small program that shows what the terminal backend draws and hears:
// box-drawing characters, Cyrillic text, the sixteen backgrounds, and every
// key it reads as its DOS key-stream bytes. "q" ends it, "r" stops it with a
// runtime error, "a" crashes it, "s" starts a long computation that only a
// stop signal ends, "v" lends the terminal to a child shell until Enter.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/backend.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/terminal.h"
#include "platform/screen/video.h"

extern char** environ;

namespace {

void draw_probe() {
  video::set_mode3();
  video::set_cursor_shape(video::hidden_cursor);
  console::write("╔════════════════╗"_cp866);
  console::go_to_xy(1, 2);
  console::write("║ Привет, мир! ☺ ║"_cp866);
  console::go_to_xy(1, 3);
  console::write("╚════════════════╝"_cp866);
  for (int background = 0; background < 16; ++background) {
    // Brightest first, so that every cell's colour change is drawn, black too.
    const int column = 1 + (15 - background) * 3;
    const auto attribute = static_cast<std::uint8_t>(background << 4 | (background == 15 ? 0 : 15));
    for (int i = 0; i < 3; ++i) {
      video::put_char(column + i, 5, static_cast<std::uint8_t>(i == 1 ? "0123456789ABCDEF"[background] : ' '));
      video::put_attr(column + i, 5, attribute);
    }
  }
  console::go_to_xy(1, 7);
  console::text_color(14);
  console::text_background(4);
  console::write("Жёлтый на красном"_cp866);
  console::text_color(7);
  console::text_background(0);
}

void report(int count, const std::string& bytes) {
  console::go_to_xy(1, 10);
  console::clear_to_eol();
  console::write("key " + std::to_string(count) + ":" + bytes + ".");
}

std::string hex(char c) {
  char text[4];
  std::snprintf(text, sizeof text, " %02X", static_cast<unsigned char>(c));
  return text;
}

void run_child() {
  const platform::terminal_lent lent;
  char shell[] = "sh", option[] = "-c", script[] = "printf 'child has the terminal'; read line";
  char* argv[] = {shell, option, script, nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "sh", nullptr, nullptr, argv, environ) == 0) waitpid(child, nullptr, 0);
}

int probe() {
  draw_probe();
  for (int count = 1;; ++count) {
    const char c = keyboard::read_key();
    std::string bytes = hex(c);
    if (c == 0) bytes += hex(keyboard::read_key());
    report(count, bytes);
    if (c == 'q') return 0;
    if (c == 'r') platform::runtime_error(7);
    if (c == 'a') std::abort();
    if (c == 'v') run_child();
    if (c == 's') {
      console::go_to_xy(1, 12);
      console::write("working");
      for (unsigned long spin = 0;; ++spin) {
        video::put_char(80, 25, static_cast<std::uint8_t>('0' + spin % 10));
        platform::check_stop();
      }
    }
  }
}

}  // namespace

int main() { return platform::run_on_terminal(probe); }
