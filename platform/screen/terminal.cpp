// The real machine on a Linux terminal: screen memory page 0 drawn through
// curses in the character set of the user's locale, the terminal's keys
// turned into the BIOS key stream, the host clock, and the terminal given
// back on every way out.
//
// Writers never pay for the screen: a refresh thread compares screen memory
// with what was last drawn every refresh_interval and draws the difference;
// key waits and delays draw first. Every curses call is made under one mutex.
#include "platform/screen/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/runtime/stop_signals.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/terminal_charset.h"
#include "platform/screen/char_width.h"
#include "platform/screen/internal/host_clock.h"
#include "platform/screen/internal/size_message.h"
#include "platform/screen/internal/terminal_colors.h"
#include "platform/screen/internal/terminal_crash_reset.h"
#include "platform/screen/internal/terminal_glyphs.h"
#include "platform/screen/internal/terminal_keys.h"
#include "platform/screen/internal/terminal_type.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "platform/screen/video.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr auto refresh_interval = 50ms;
constexpr auto idle_poll = 50ms;  // how late a key wait may notice a signal
constexpr int refresh_niceness = 10;
// Drawing needs little stack; a thread of the default size (8 MB of address
// space) is what a tight memory limit refuses first.
constexpr std::size_t refresh_stack_bytes = 512 * 1024;
constexpr int escape_delay_ms = 25;
constexpr std::size_t page_cells = video::columns * video::rows;

// Lock-free, so the handlers may set them and both threads read them.
std::atomic<bool> resized{false};
std::atomic<bool> stop_asked{false};
extern "C" void note_resize(int) { resized.store(true); }
// Ctrl-Z: the terminal is handed back to the shell by the refresh thread,
// under the curses lock, never from inside the handler.
extern "C" void note_job_stop(int) { stop_asked.store(true); }
// Whoever stopped the program, the shell has had the terminal meanwhile.
std::atomic<bool> continued{false};
extern "C" void note_continue(int) { continued.store(true); }

void handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

// Ctrl-S and Ctrl-Q are keys of a full-screen program, not the terminal's
// pause and resume. Curses keeps the mode as the program's own, so it comes
// back after a stop or a lent terminal, and gives the shell's back on leaving.
void stop_flow_control() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0 || (modes.c_iflag & IXON) == 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

terminal_palette::depth start_colors() {
  if (!has_colors() || start_color() == ERR) return terminal_palette::depth::none;
  return terminal_palette::depth_for(COLORS, COLOR_PAIRS);
}

// A terminal that has gone away (its window closed without a hang-up
// signal reaching us, or the signal ignored) ends the program as a hang-up
// would, instead of leaving it polling a dead line for ever.
[[noreturn]] void end_as_hung_up() { throw program_exit{128 + SIGHUP}; }

void wait_for_input(std::chrono::milliseconds timeout) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, static_cast<int>(timeout.count())) > 0 &&
      (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
    end_as_hung_up();
}

class terminal_backend final : public backend {
 public:
  terminal_backend(SCREEN* screen, const terminal_charset::charset& set);
  ~terminal_backend() override { restore(); }

  void present() override;
  bool started_whole() const override { return refresher_started_; }
  char next_key() override;
  bool key_within(int milliseconds) override;
  void delay(int milliseconds) override;
  dos_clock::date today() override;
  dos_clock::time now() override;
  void beep() override;
  void restore() override;
  void suspend() override;
  void resume() override;

 private:
  // All of these expect curses_ to be held.
  bool fits() const { return COLS >= video::columns && LINES >= video::rows; }
  void follow_resize();
  void draw(bool all);
  // Draws a cell's character where the terminal's set can show it; false
  // when its byte is to be drawn instead. `wide` tells whether it took two
  // columns.
  bool draw_character(std::size_t cell, const video::cell_character& shown, std::uint8_t attribute, bool& wide);
  void draw_byte(std::size_t cell, std::uint8_t character, std::uint8_t attribute);
  void draw_size_message();
  void show();

  void refresh_loop();
  static void* run_refresh_loop(void* backend);
  void stop_for_the_shell();
  void wait_until_big_enough();
  void read_keys_into_pending();

  SCREEN* screen_;
  terminal_palette palette_;
  const terminal_charset::charset& set_;
  terminal_glyphs glyphs_;
  std::mutex curses_;
  std::array<std::uint8_t, page_cells * 2> shown_{};
  // Made once screen memory holds characters, which most programs never put.
  std::vector<std::uint64_t> shown_characters_;
  std::vector<bool> shown_wide_;
  bool shown_valid_ = false;
  bool message_shown_ = false;
  bool size_request_sent_ = false;
  bool lent_ = false;
  std::deque<char> pending_;

  std::mutex refresh_mutex_;
  std::condition_variable refresh_wakeup_;
  bool stopping_ = false;
  bool restored_ = false;
  pthread_t refresher_{};
  bool refresher_started_ = false;
};

terminal_backend::terminal_backend(SCREEN* screen, const terminal_charset::charset& set)
    : screen_(screen), palette_(start_colors()), set_(set), glyphs_(set) {
  cbreak();
  noecho();
  nonl();
  stop_flow_control();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // Terminal descriptions give the keypad's corner and middle keys names
  // that disagree (a VT100's 1 is xterm's 7), so those keys are read by the
  // bytes the terminal sends, as the rest of the keypad is.
  for (int code : {KEY_A1, KEY_A3, KEY_B2, KEY_C1, KEY_C3}) keyok(code, FALSE);
  nodelay(stdscr, TRUE);
  set_escdelay(escape_delay_ms);
  palette_.install();
  terminal_crash_reset::remember();
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  pthread_attr_setstacksize(&attributes, refresh_stack_bytes);
  // Without the thread the screen is still drawn at every key wait and
  // delay; the program learns of it through started_whole().
  refresher_started_ = pthread_create(&refresher_, &attributes, run_refresh_loop, this) == 0;
  pthread_attr_destroy(&attributes);
}

void* terminal_backend::run_refresh_loop(void* backend) {
  static_cast<terminal_backend*>(backend)->refresh_loop();
  return nullptr;
}

void terminal_backend::follow_resize() {
  if (!resized.exchange(false)) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
  shown_valid_ = false;
  message_shown_ = false;
}

void terminal_backend::draw(bool all) {
  auto& memory = video::memory();
  // A cell next to one that turned wide or narrow is drawn again, since the
  // terminal covered or uncovered it.
  bool neighbour_changed = false;
  if (shown_characters_.empty() && memory.has_characters()) {
    shown_characters_.assign(page_cells, 0);
    shown_wide_.assign(page_cells, false);
  }
  const bool characters = !shown_characters_.empty();
  for (std::size_t cell = 0; cell < page_cells; ++cell) {
    const std::uint8_t character = memory.get(cell * 2);
    const std::uint8_t attribute = memory.get(cell * 2 + 1);
    const std::uint64_t packed = characters ? memory.packed_at(cell * 2) : 0;
    const bool same = shown_[cell * 2] == character && shown_[cell * 2 + 1] == attribute &&
                      (!characters || shown_characters_[cell] == packed);
    if (!all && same && !neighbour_changed) continue;
    shown_[cell * 2] = character;
    shown_[cell * 2 + 1] = attribute;
    if (!characters) {
      draw_byte(cell, character, attribute);
      continue;
    }
    shown_characters_[cell] = packed;
    const bool was_wide = shown_wide_[cell];
    bool wide = false;
    const video::cell_character shown = video::cell_character::unpacked(packed);
    const bool covered = shown.right_half && cell % video::columns != 0 && shown_wide_[cell - 1];
    if (!covered && !draw_character(cell, shown, attribute, wide)) draw_byte(cell, character, attribute);
    shown_wide_[cell] = wide;
    neighbour_changed = was_wide || wide;
  }
  shown_valid_ = true;
  const int column = video::cursor_column();
  const int row = video::cursor_row();
  const bool visible = (video::cursor_shape() & video::hidden_cursor) == 0 && column >= 1 &&
                       column <= video::columns && row >= 1 && row <= video::rows;
  curs_set(visible ? 1 : 0);
  if (visible) wmove(stdscr, row - 1, column - 1);
}

bool terminal_backend::draw_character(std::size_t cell, const video::cell_character& shown, std::uint8_t attribute,
                                      bool& wide) {
  if (shown.base == 0 || shown.right_half) return false;
  const int width = video::char_width(shown.base);
  // A wide character in the last column would be cut by the terminal.
  const bool fits = width == 1 || (width == 2 && cell % video::columns + 1 < video::columns);
  if (!fits || !(set_.is_utf8() || set_.byte_of(shown.base))) return false;
  wchar_t text[4] = {static_cast<wchar_t>(shown.base), L'\0', L'\0', L'\0'};
  // Only a UTF-8 terminal can put marks on a letter.
  if (set_.is_utf8())
    for (std::size_t i = 0; i < shown.marks.size() && video::char_width(shown.marks[i]) == 0; ++i)
      text[i + 1] = static_cast<wchar_t>(shown.marks[i]);
  const auto style = palette_.style_of(attribute);
  cchar_t cc;
  setcchar(&cc, text, style.attributes, style.pair, nullptr);
  mvwadd_wch(stdscr, static_cast<int>(cell / video::columns), static_cast<int>(cell % video::columns), &cc);
  wide = width == 2;
  return true;
}

void terminal_backend::draw_byte(std::size_t cell, std::uint8_t character, std::uint8_t attribute) {
  // Every byte is drawn as a glyph, so no file content can ever reach the
  // terminal as a control sequence.
  const auto& glyph = glyphs_.of(character);
  const wchar_t text[2] = {glyph.character, L'\0'};
  const auto style = palette_.style_of(glyph.swapped_colours ? terminal_glyphs::swapped(attribute) : attribute);
  cchar_t cc;
  setcchar(&cc, text, style.attributes | glyph.attributes, style.pair, nullptr);
  mvwadd_wch(stdscr, static_cast<int>(cell / video::columns), static_cast<int>(cell % video::columns), &cc);
}

void terminal_backend::draw_size_message() {
  if (message_shown_) return;
  message_shown_ = true;
  shown_valid_ = false;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  const auto lines = size_message(COLS, LINES);
  int row = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (const auto& line : lines) mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  curs_set(0);
}

void terminal_backend::show() {
  if (lent_) return;
  follow_resize();
  if (!fits())
    draw_size_message();
  else
    draw(!shown_valid_);
  wrefresh(stdscr);
}

void terminal_backend::refresh_loop() {
  // Signals belong to the program's own thread, where a stop can unwind;
  // only a crash of this thread is its own.
  sigset_t others;
  sigfillset(&others);
  for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&others, crash);
  pthread_sigmask(SIG_BLOCK, &others, nullptr);
  // On a busy machine the program's work comes before showing it.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), refresh_niceness);
  std::unique_lock wait_lock(refresh_mutex_);
  while (!refresh_wakeup_.wait_for(wait_lock, refresh_interval, [this] { return stopping_; })) {
    std::lock_guard guard(curses_);
    if (stop_asked.exchange(false)) stop_for_the_shell();
    if (continued.exchange(false) && !lent_) {
      reset_prog_mode();
      clearok(curscr, TRUE);
      shown_valid_ = false;
    }
    show();
  }
}

// The shell gets its own screen back while the program is stopped; the
// stop may take effect only after this thread has drawn again, so the
// redraw on fg comes from the continue signal, not from here.
void terminal_backend::stop_for_the_shell() {
  if (!lent_) endwin();
  kill(getpid(), SIGSTOP);
}

void terminal_backend::wait_until_big_enough() {
  for (;;) {
    {
      std::lock_guard guard(curses_);
      follow_resize();
      if (fits()) return;
      if (!size_request_sent_) {
        // Terminals that allow it grow to the size asked for at once.
        size_request_sent_ = true;
        std::fputs("\x1b[8;25;80t", stdout);
        std::fflush(stdout);
      }
      show();
      wint_t c = 0;
      while (wget_wch(stdscr, &c) != ERR)
        if (c == 27) throw program_exit{0};
    }
    check_stop();
    wait_for_input(idle_poll);
  }
}

void terminal_backend::present() {
  wait_until_big_enough();
  std::lock_guard guard(curses_);
  show();
}

// The rest of a key sequence that curses did not know, up to its final
// byte; the whole of it is one key press, never typed text.
std::string read_sequence_after(char introducer) {
  std::string sequence(1, introducer);
  wint_t next = 0;
  while (sequence.size() < 16 && wget_wch(stdscr, &next) == OK) {
    sequence += static_cast<char>(next);
    // Parameters are digits and ";"; "[[" is the Linux console's F1-F5.
    const bool parameter = (next >= '0' && next <= '9') || next == ';' || sequence == "[[";
    if (!parameter) break;
  }
  return sequence;
}

void terminal_backend::read_keys_into_pending() {
  std::lock_guard guard(curses_);
  wint_t c = 0;
  errno = 0;
  for (int got; (got = wget_wch(stdscr, &c)) != ERR; errno = 0) {
    std::string keys;
    if (got == KEY_CODE_YES) {
      keys = terminal_keys::from_key_code(static_cast<int>(c));
    } else if (c == 27) {
      // Alt-letter comes as Esc and the letter at once; curses has already
      // waited its short escape delay, so the letter, if any, is here.
      wint_t next = 0;
      const int second = wget_wch(stdscr, &next);
      if (second == ERR) {
        keys = {keyboard::escape};
      } else if (second == OK && (next == '[' || next == 'O')) {
        keys = terminal_keys::from_escape_sequence(read_sequence_after(static_cast<char>(next)));
      } else if (second == OK) {
        keys = terminal_keys::with_alt(static_cast<char32_t>(next));
      }
    } else {
      keys = terminal_keys::from_character(static_cast<char32_t>(c));
    }
    pending_.insert(pending_.end(), keys.begin(), keys.end());
  }
  // The line is gone: a read of a terminal whose other side has closed.
  if (errno == EIO) end_as_hung_up();
}

char terminal_backend::next_key() {
  for (;;) {
    if (key_within(static_cast<int>(idle_poll.count()))) {
      const char c = pending_.front();
      pending_.pop_front();
      return c;
    }
    // A terminal made too small while the program waits holds the wait
    // until it is big enough again, and is drawn anew when it is.
    present();
  }
}

bool terminal_backend::key_within(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    check_stop();
    if (pending_.empty()) read_keys_into_pending();
    if (!pending_.empty()) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // Even the test without a wait asks the line whether it is still there.
    wait_for_input(std::clamp(left, 0ms, std::chrono::milliseconds(idle_poll)));
    if (left <= 0ms) return false;
  }
}

void terminal_backend::delay(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
    check_stop();
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - now);
    const timespec slice{0, std::min<long>(left.count(), 50'000) * 1000};
    nanosleep(&slice, nullptr);
  }
  check_stop();
}

dos_clock::date terminal_backend::today() { return host_clock::today(); }
dos_clock::time terminal_backend::now() { return host_clock::now(); }

void terminal_backend::beep() {
  std::lock_guard guard(curses_);
  ::beep();
}

void terminal_backend::restore() {
  if (restored_) return;
  restored_ = true;
  {
    std::lock_guard lock(refresh_mutex_);
    stopping_ = true;
  }
  refresh_wakeup_.notify_all();
  if (refresher_started_) pthread_join(refresher_, nullptr);
  terminal_crash_reset::forget();
  std::lock_guard guard(curses_);
  curs_set(1);
  endwin();
  delscreen(screen_);
}

void terminal_backend::suspend() {
  std::lock_guard guard(curses_);
  if (lent_ || restored_) return;
  lent_ = true;
  endwin();
}

void terminal_backend::resume() {
  std::lock_guard guard(curses_);
  if (!lent_) return;
  lent_ = false;
  // The child may have changed anything on the terminal: draw it all.
  clearok(curscr, TRUE);
  shown_valid_ = false;
  show();
}

// The locale the environment asks for the character set, as setlocale
// reads it.
std::string asked_locale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  return "C";
}

// One line on the error stream; `host_text` (a setting from the
// environment) is read in the locale's set like a file name.
void say(const std::string& before, std::string_view host_text = {}, const std::string& after = {}) {
  write_message(console_stream::error,
                before + terminal_charset::of_user_locale().to_cp866(host_text, '?') + after + "\n");
}

// The character set the screen is drawn in: the locale's, or UTF-8, said
// once on the error stream, when the locale is missing or the C library
// cannot convert its set. Nothing when not even UTF-8 can be had.
const terminal_charset::charset* drawing_charset() {
  const terminal_charset::locale_setting& setting = terminal_charset::user_locale();
  // Whichever categories are installed; the character set is LC_CTYPE's.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_CTYPE, "");
  if (setting.served) return &*setting.served;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    return nullptr;
  const std::string why = setting.codeset.empty()
                              ? "it is not installed"
                              : "its character set " + setting.codeset + " is not one it can be drawn in";
  say("The screen is drawn in UTF-8 instead of the locale \"", asked_locale(), "\": " + why + ".");
  return &terminal_charset::charset::utf8();
}

// Said without a string to build: there is no memory for one.
void say_memory_is_short() { std::fputs("This program has too little memory to start.\n", stderr); }

}  // namespace

std::unique_ptr<backend> open_terminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    say("This program needs a terminal for its screen and keyboard.");
    return nullptr;
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    say("This program needs to know the terminal type: TERM is not set.");
    return nullptr;
  }
  switch (terminal_type::of_terminal()) {
    case terminal_type::fitness::unknown:
      say("This program cannot use the terminal type \"", type, "\".");
      return nullptr;
    case terminal_type::fitness::no_cursor_addressing:
      say("This program cannot use the terminal type \"", type, "\": it cannot move the cursor.");
      return nullptr;
    case terminal_type::fitness::usable: break;
  }
  // Read before the refresh thread starts, since a first look at the
  // user's locale changes the program's own for a moment.
  const terminal_charset::charset* charset = drawing_charset();
  if (charset == nullptr) {
    say("This program needs a UTF-8 locale (such as C.UTF-8) to draw its screen.");
    return nullptr;
  }
  // Handlers in place before curses starts, so it installs none of its own.
  install_signal_handlers();
  handle(SIGWINCH, note_resize);
  handle(SIGTSTP, note_job_stop);
  handle(SIGCONT, note_continue);
  terminal_crash_reset::save_modes();
  errno = 0;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr && errno == ENOMEM) throw std::bad_alloc();
  if (screen == nullptr) {
    say("This program cannot use the terminal type \"", type, "\".");
    return nullptr;
  }
  set_term(screen);
  try {
    return std::make_unique<terminal_backend>(screen, *charset);
  } catch (const std::bad_alloc&) {
    endwin();
    delscreen(screen);
    throw;
  }
}

int run_on_terminal(const std::function<int()>& body) {
  std::unique_ptr<backend> terminal;
  try {
    terminal = open_terminal();
  } catch (const std::bad_alloc&) {
    say_memory_is_short();
    return 1;
  }
  if (!terminal) return 1;
  use_backend(std::move(terminal));
  return run_program(body);
}

}  // namespace platform
