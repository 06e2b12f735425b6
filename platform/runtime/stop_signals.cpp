// The run-time library's stops (the fatal "Runtime error N", Ctrl-Break as
// a signal) and the handlers that note them.
#include "platform/runtime/runtime_stop.h"

#include <atomic>
#include <csignal>

#include "platform/runtime/stop_signals.h"

namespace platform {
namespace {

// Lock-free atomics, which a signal handler may set.
std::atomic<int> stop_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<void (*)()> crash_restore{nullptr};

extern "C" void note_stop(int signal_number) { stop_signal.store(signal_number); }

extern "C" void restore_and_die(int signal_number) {
  if (auto restore = crash_restore.load()) restore();
  // SA_RESETHAND has put the default action back: die of the same signal.
  std::raise(signal_number);
}

void handle(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
  static const bool installed = [] {
    // No SA_RESTART: a blocked read or sleep must return so the stop is seen.
    // Every signal that would end the program unasked is a stop, so that
    // what it was writing is cleaned up on the way out.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) handle(s, note_stop, 0);
    // A file grown past the user's limit (ulimit -f) is a failed write of
    // that file, reported and undone as a full disk is.
    handle(SIGXFSZ, SIG_IGN, 0);
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) handle(s, restore_and_die, SA_RESETHAND);
    return true;
  }();
  (void)installed;
}

void set_crash_restore(void (*restore)()) { crash_restore.store(restore); }

void runtime_error(int code) { throw runtime_error_exit{{code}}; }

void check_stop() {
  // Cleared so that the clean-up on the way out can itself check again.
  if (const int signal_number = stop_signal.exchange(0)) throw program_exit{128 + signal_number};
}

}  // namespace platform
