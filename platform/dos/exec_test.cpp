// Running a program and waiting for its exit.
#include "platform/dos/cp866.h"
#include "platform/dos/dos.h"
#include "platform/dos/test_fixture.h"

using dos_exec = dos_dir;

TEST_F(dos_exec, a_program_runs_with_its_arguments_as_a_list_and_reports_its_exit) {
  put("SHOW.EXE", "#!/bin/sh\nprintf '%s|' \"$@\" > args.out\nexit 7\n", 0755);
  put("Мой отчёт за май.txt");
  int exit_code = -1;
  const std::vector<std::string> arguments{"a b; rm -rf x", "$(true)", std::string("МОЙОТЧ~1.TXT"_cp866)};
  ASSERT_EQ(dos::exec("SHOW.EXE", arguments, exit_code), 0);
  EXPECT_EQ(exit_code, 7);
  // An argument that names a file reaches the program as its host name.
  EXPECT_EQ(contents("args.out"), "a b; rm -rf x|$(true)|Мой отчёт за май.txt|");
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
