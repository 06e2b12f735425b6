// Running a program and waiting for its exit.
#include <csignal>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/runtime_stop.h"
#include "platform/runtime/stop_signals.h"

using dos_exec = dos_dir;

TEST_F(dos_exec, a_program_runs_with_its_arguments_as_a_list_and_reports_its_exit) {
  put("SHOW.EXE", "#!/bin/sh\nprintf '%s|' \"$@\" > args.out\nexit 7\n", 0755);
  put("Мой отчёт за май.txt");
  put("-x.txt");
  int exit_code = -1;
  const std::vector<std::string> arguments{"a b; rm -rf x", "$(true)", dos::from_host_argument("Мой отчёт за май.txt"),
                                           "-X.TXT"};
  ASSERT_EQ(dos::exec("SHOW.EXE", arguments, exit_code), 0);
  EXPECT_EQ(exit_code, 7);
  // An argument that names a file reaches the program as its host name,
  // never as a switch.
  EXPECT_EQ(contents("args.out"), "a b; rm -rf x|$(true)|Мой отчёт за май.txt|./-x.txt|");
}

TEST_F(dos_exec, a_program_that_cannot_run_is_an_error) {
  put("PLAIN.TXT", "not a program", 0644);
  std::filesystem::create_directory(host("dir"));
  int exit_code = -1;
  EXPECT_EQ(dos::exec("MISSING.EXE", {}, exit_code), dos::error::file_not_found);
  EXPECT_EQ(dos::exec("PLAIN.TXT", {}, exit_code), dos::error::access_denied);
  EXPECT_EQ(dos::exec("DIR", {}, exit_code), dos::error::access_denied);
  EXPECT_EQ(exit_code, -1);
}

// Ctrl-C reaches the program and this process alike; it ends the program
// and leaves this one running, its own handler back in place afterwards.
TEST_F(dos_exec, the_interrupt_key_ends_the_program_and_not_its_caller) {
  platform::install_signal_handlers();
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  put("CTRLC.EXE", "#!/bin/sh\nkill -INT $PPID\nkill -QUIT $PPID\nkill -INT $$\necho still > alive.out\n", 0755);
  int exit_code = -1;
  ASSERT_EQ(dos::exec("CTRLC.EXE", {}, exit_code), 0);
  EXPECT_EQ(exit_code, 128 + SIGINT);
  EXPECT_FALSE(exists("alive.out"));
  EXPECT_NO_THROW(platform::check_stop());
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}
