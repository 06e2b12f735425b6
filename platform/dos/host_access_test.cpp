// What the host allows beyond the DOS attributes.
#include "platform/dos/host_access.h"

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"

#include <utime.h>

#include <ctime>

using host_access = dos_dir;

TEST_F(host_access, only_a_regular_executable_file_is_a_program) {
  put("RUN.EXE", "#!/bin/sh\n", 0755);
  // The extension alone does not make a program: without an execute bit an .EXE is refused, and
  // the directory below is refused although its search bits count as execute permission.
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
  std::filesystem::create_directory(host("closed"));
  // Mode 0333 keeps write and search permission but no read permission, so paths through the
  // directory still work while its entries cannot be listed.
  chmod(host("closed").c_str(), 0333);
  // The superuser reads every directory: it asks as an unprivileged child.
  chmod(root_.c_str(), 0777);
  const auto as_a_user = [] {
    // The group goes first, because after setuid the process may no longer change it. Exit code 2
    // means the privileges could not be dropped, 1 that the answer was wrong.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
    std::_Exit(dos::check_listable("CLOSED") == dos::error::access_denied ? 0 : 1);
  };
  // Only the child gives up its privileges; the test process keeps them for the tests that follow.
  EXPECT_EXIT(as_a_user(), ::testing::ExitedWithCode(0), "");
  // Listable again, so that the fixture can remove it.
  chmod(host("closed").c_str(), 0755);
}

TEST_F(host_access, the_change_time_keeps_its_odd_second_and_the_dos_years) {
  put("F.TXT");
  struct row {
    int year, second;
    dos::change_stamp expected;
  };
  // Second 3 is odd on purpose: the packed stamp alone would give 2. The other two rows lie
  // outside the DOS years, where the odd second must not be put back into the end of the range.
  const row rows[] = {{1997, 3, {1997, 3, 5, 9, 7, 3}},
                      {1970, 3, {1980, 1, 1, 0, 0, 0}},
                      {2200, 3, {2107, 12, 31, 23, 59, 58}}};
  for (const auto& r : rows) {
    std::tm when{};
    // Months count from 0 here, so 2 is March, the 3 in the expected stamp.
    when.tm_year = r.year - 1900, when.tm_mon = 2, when.tm_mday = 5, when.tm_hour = 9, when.tm_min = 7;
    when.tm_sec = r.second, when.tm_isdst = -1;
    const utimbuf times{std::mktime(&when), std::mktime(&when)};
    ASSERT_EQ(utime(host("F.TXT").c_str(), &times), 0);
    dos::change_stamp stamp;
    ASSERT_EQ(dos::change_time("f.txt", stamp), 0);
    EXPECT_EQ(std::vector<int>({stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second}),
              std::vector<int>({r.expected.year, r.expected.month, r.expected.day, r.expected.hour,
                                r.expected.minute, r.expected.second}))
        << r.year;
  }
  dos::change_stamp stamp;
  EXPECT_EQ(dos::change_time("NONE.TXT", stamp), dos::error::file_not_found);
}
