// What the host allows beyond the DOS attributes.
#include "platform/dos/host_access.h"

#include "platform/dos/dos.h"
#include "platform/dos/test_fixture.h"

using host_access = dos_dir;

TEST_F(host_access, only_a_regular_executable_file_is_a_program) {
  put("RUN.EXE", "#!/bin/sh\n", 0755);
  put("DATA.EXE", "data", 0644);
  std::filesystem::create_directory(host("DIR.EXE"));
  EXPECT_TRUE(dos::is_runnable_program("run.exe"));
  EXPECT_FALSE(dos::is_runnable_program("DATA.EXE"));
  EXPECT_FALSE(dos::is_runnable_program("DIR.EXE"));
  EXPECT_FALSE(dos::is_runnable_program("NONE.EXE"));
}

TEST_F(host_access, a_directory_that_may_not_be_read_is_told_from_an_empty_one) {
  std::filesystem::create_directory(host("empty"));
  EXPECT_EQ(dos::check_listable("EMPTY"), dos::error::none);
  EXPECT_EQ(dos::check_listable("."), dos::error::none);
  EXPECT_EQ(dos::check_listable("NONE"), dos::error::path_not_found);
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every directory";
  std::filesystem::create_directory(host("closed"));
  chmod(host("closed").c_str(), 0300);
  EXPECT_EQ(dos::check_listable("CLOSED"), dos::error::access_denied);
}
