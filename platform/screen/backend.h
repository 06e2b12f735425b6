// What the machine behind the screen and keyboard is: a real terminal or, in
// tests, a scripted headless one. Exactly one backend is active; the
// platform's screen, keyboard and clock calls go through it.
#pragma once

#include <memory>

#include "platform/screen/clock.h"

namespace platform {

class backend {
 public:
  virtual ~backend() = default;
  // Makes screen memory and the cursor visible as they stand now.
  virtual void present() = 0;
  // False when the machine could not start all it runs on for want of
  // memory (the terminal's thread that draws while the program works): it
  // then draws only at key waits and delays, and the program is to end as
  // when its own memory runs short.
  virtual bool started_whole() const { return true; }
  // Waits for the next byte of the DOS key stream (0 then scan code for
  // extended keys).
  virtual char next_key() = 0;
  // True as soon as a key is waiting (it stays unread); false once
  // `milliseconds` have passed without one.
  virtual bool key_within(int milliseconds) = 0;
  virtual void delay(int milliseconds) = 0;
  virtual dos_clock::date today() = 0;
  virtual dos_clock::time now() = 0;
  virtual void beep() = 0;
  // Gives the terminal back in the state the program found it in.
  virtual void restore() = 0;
  // Lends the terminal to a program started and waited for (the screen as
  // the shell had it, keys unread), and takes it back, drawing the screen
  // anew. A machine without a terminal has nothing to lend.
  virtual void suspend() {}
  virtual void resume() {}
};

backend& active_backend();
void use_backend(std::unique_ptr<backend> b);

// The terminal lent to a child program for the lifetime of this object.
class terminal_lent {
 public:
  terminal_lent() { active_backend().suspend(); }
  ~terminal_lent() { active_backend().resume(); }
  terminal_lent(const terminal_lent&) = delete;
  terminal_lent& operator=(const terminal_lent&) = delete;
};

}  // namespace platform
