// The program's entry under the screen machine: turns every way out into an
// exit code after the terminal is given back.
#include "platform/screen/program_exit.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/runtime/stop_signals.h"
#include "platform/runtime/streams.h"
#include "platform/screen/backend.h"

namespace platform {

int run_program(const std::function<int()>& body) {
  install_signal_handlers();
  int code = 0;
  bool report = false;
  try {
    code = body();
  } catch (const runtime_error_exit& stop) {
    code = stop.code;
    report = true;
  } catch (const program_exit& stop) {
    code = stop.code;
  } catch (const script_exhausted&) {
    code = exhausted_script_exit;
  } catch (const std::bad_alloc&) {
    code = heap_overflow;
    report = true;
  } catch (...) {
    active_backend().restore();
    throw;
  }
  active_backend().restore();
  if (report) {
    // After whatever the C library still holds for the terminal.
    std::fflush(stdout);
    write_message(console_stream::output, "Runtime error " + std::to_string(code) + "\n");
  }
  return code;
}

}  // namespace platform
