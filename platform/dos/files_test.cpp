// Handles on real files: reading and writing, the refusals DOS makes, a
// full disk, sizes past 4 GiB and time stamps.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <csignal>
#include <ctime>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"

using dos_files = dos_dir;

// Names are written in one case and opened in another throughout, so this test also relies on DOS
// names matching host names regardless of case.
TEST_F(dos_files, a_file_is_written_read_positioned_and_replaced_by_create) {
  ASSERT_EQ(write_file("NOTES.TXT", "hello, world"), 0);
  dos::handle h = -1;
  ASSERT_EQ(dos::open("notes.txt", dos::open_mode::read_write, h), 0);
  std::int64_t position = 0, size = 0;
  // Five back from the end of 12 bytes is offset 7, the "w", so the write below replaces exactly
  // "world" and the length stays 12.
  ASSERT_EQ(dos::seek(h, -5, dos::seek_from::end, position), 0);
  EXPECT_EQ(position, 7);
  ASSERT_EQ(dos::write(h, "WORLD", 5), 0);
  ASSERT_EQ(dos::seek(h, 0, dos::seek_from::start, position), 0);
  char text[32];
  std::size_t got = 0;
  // dos::read loops until the count is met or the file ends, so asking for 32 bytes gives 12 and
  // success: a short count is the only sign of the end.
  ASSERT_EQ(dos::read(h, text, sizeof text, got), 0);
  EXPECT_EQ(std::string(text, got), "hello, WORLD");
  ASSERT_EQ(dos::file_size(h, size), 0);
  EXPECT_EQ(size, 12);
  ASSERT_EQ(dos::close(h), 0);
  // The first close emptied the slot, so the second stops at the lookup and never closes a host
  // descriptor number that may since have been reused.
  EXPECT_EQ(dos::close(h), dos::error::invalid_handle);

  ASSERT_EQ(write_file("notes.txt", "x"), 0);
  EXPECT_EQ(contents("NOTES.TXT"), "x");
}

TEST_F(dos_files, failures_come_back_as_dos_error_numbers) {
  put("file.txt", "f");
  // Without the owner's write bit a file is read-only to DOS, so the refusals below hold even for
  // a user whom the host would let write.
  put("locked.txt", "r", 0444);
  std::filesystem::create_directory(host("dir"));
  // Nothing ever writes to this FIFO, so an open that waited for a writer would hang the test
  // instead of failing it.
  mkfifo(host("pipe").c_str(), 0644);
  struct row {
    std::string path;
    dos::open_mode mode;
    int error;
  };
  // A missing last component is file_not_found, while a missing or unusable directory before it,
  // or a name DOS cannot express, is path_not_found.
  const row rows[] = {
      {"missing.txt", dos::open_mode::read, dos::error::file_not_found},
      {"", dos::open_mode::read_write, dos::error::file_not_found},
      {"nodir\\file.txt", dos::open_mode::read, dos::error::path_not_found},
      {"file.txt\\inner.txt", dos::open_mode::read, dos::error::path_not_found},
      {"dir", dos::open_mode::read, dos::error::access_denied},
      {"locked.txt", dos::open_mode::write, dos::error::access_denied},
      {"locked.txt", dos::open_mode::read_write, dos::error::access_denied},
      {"pipe", dos::open_mode::read, dos::error::access_denied},
      {"C:\\DEV\\ZERO", dos::open_mode::read, dos::error::access_denied},
      {"D:\\FILE.TXT", dos::open_mode::read, dos::error::invalid_drive},
      {"fi|le.txt", dos::open_mode::read, dos::error::path_not_found},
      {"bad\x01name.txt", dos::open_mode::read, dos::error::path_not_found},
      {std::string(300, 'A'), dos::open_mode::read, dos::error::path_not_found},
  };
  for (const auto& r : rows) {
    dos::handle h = -1;
    EXPECT_EQ(dos::open(r.path, r.mode, h), r.error) << r.path;
  }
  dos::handle h = -1;
  EXPECT_EQ(dos::open("locked.txt", dos::open_mode::read, h), 0);
  dos::close(h);
  EXPECT_EQ(dos::create("locked.txt", h), dos::error::access_denied);
  // create removes what it finds at the name before making the new file, so the old text shows
  // that a refused create removed nothing.
  EXPECT_EQ(contents("locked.txt"), "r");
  EXPECT_EQ(dos::create("dir", h), dos::error::access_denied);
  EXPECT_EQ(dos::create("pipe", h), dos::error::access_denied);
  EXPECT_EQ(dos::create("nodir\\new.txt", h), dos::error::path_not_found);

  ASSERT_EQ(dos::open("file.txt", dos::open_mode::read, h), 0);
  EXPECT_EQ(dos::write(h, "x", 1), dos::error::access_denied);
  dos::close(h);
  std::size_t got = 0;
  char byte;
  // Whether 77 lies past the end of the handle table or on an empty slot, the lookup finds no
  // file.
  EXPECT_EQ(dos::read(77, &byte, 1, got), dos::error::invalid_handle);
  EXPECT_EQ(dos::close(0), dos::error::invalid_handle);  // never the host's own streams
}

TEST_F(dos_files, handles_run_out_as_too_many_open_files) {
  put("f.txt");
  std::vector<dos::handle> open;
  int error = 0;
  // The count of 1000 only ends the loop if no limit is met. The table has 250 slots, but the
  // host's own descriptor limit may be reached sooner, so the exact number is not fixed.
  for (dos::handle h = -1; (error = dos::open("F.TXT", dos::open_mode::read, h)) == 0 && open.size() < 1000;)
    open.push_back(h);
  EXPECT_EQ(error, dos::error::too_many_open_files);
  EXPECT_GT(open.size(), 15u);
  for (const dos::handle h : open) EXPECT_EQ(dos::close(h), 0);
  // The table never shrinks; a closed slot is empty and the next open takes the first such slot.
  dos::handle h = -1;
  EXPECT_EQ(dos::open("F.TXT", dos::open_mode::read, h), 0);
  dos::close(h);
}

TEST_F(dos_files, a_vanished_current_directory_is_a_path_error) {
  std::filesystem::create_directory(host("gone"));
  ASSERT_EQ(dos::change_dir("GONE"), 0);
  // Removed through the host, so the DOS layer is not told and has to notice the loss at its next
  // call.
  std::filesystem::remove(host("gone"));
  dos::handle h = -1;
  EXPECT_EQ(dos::create("new.txt", h), dos::error::path_not_found);
  std::string path;
  EXPECT_EQ(dos::current_dir(0, path), dos::error::path_not_found);
  dos::search_record record;
  EXPECT_EQ(dos::find_first("*.*", dos::attribute::any_file, record), dos::error::path_not_found);
}

TEST_F(dos_files, a_full_disk_takes_what_fits_and_fails_the_write) {
  dos::handle h = -1;
  ASSERT_EQ(dos::create("OUT.TXT", h), 0);
  // The budget is shared by all handles and shrinks by what is written: the first write leaves 4
  // bytes, the second stores "789a" and fails, and the third has none left and fails without
  // reaching the host.
  dos::fault::fail_writes_after(10);
  EXPECT_EQ(dos::write(h, "123456", 6), 0);
  EXPECT_EQ(dos::write(h, "789abc", 6), dos::error::disk_write);
  EXPECT_EQ(dos::write(h, "z", 1), dos::error::disk_write);
  dos::close(h);
  EXPECT_EQ(contents("OUT.TXT"), "123456789a");
}

// A file-size limit makes the host refuse a write the way a full disk does,
// without a small file system to fill.
[[noreturn]] static void write_past_a_size_limit() {
  // By default this signal would end the process; ignored, it lets the host's write return an
  // error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
  dos::handle h = -1;
  dos::create("BIG.TXT", h);
  const std::string block(150, 'b');
  // The host takes 100 of the 150 bytes, and the loop's next attempt, for the other 50, is the one
  // that fails.
  const int error = dos::write(h, block.data(), block.size());
  std::int64_t size = 0;
  dos::file_size(h, size);
  std::exit(error == dos::error::disk_write && size == 100 ? 0 : 1);
}

TEST_F(dos_files, a_host_write_failure_is_a_disk_write_error) {
  // The lowered limit and the ignored signal last for the life of a process, so they are confined
  // to the child that EXPECT_EXIT starts; its exit status carries the verdict back.
  EXPECT_EXIT(write_past_a_size_limit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(dos_files, sizes_and_positions_pass_4_gib_without_wrapping) {
  dos::handle h = -1;
  ASSERT_EQ(dos::create("SPARSE.DAT", h), 0);
  // This is 5368709123; cut to 32 bits it would be 1073741827, so a narrowed offset or size
  // anywhere on the way shows up.
  const std::int64_t far = (std::int64_t{5} << 30) + 3;
  std::int64_t position = 0, size = 0;
  ASSERT_EQ(dos::seek(h, far, dos::seek_from::start, position), 0);
  EXPECT_EQ(position, far);
  // Seeking past the end does not lengthen a file; this one byte does, leaving a hole before it.
  ASSERT_EQ(dos::write(h, "!", 1), 0);
  ASSERT_EQ(dos::file_size(h, size), 0);
  EXPECT_EQ(size, far + 1);
  // The position is now far + 1, so this move would land at -1, which the host refuses as an
  // invalid argument.
  EXPECT_EQ(dos::seek(h, -far - 2, dos::seek_from::current, position), dos::error::seek_error);
  dos::close(h);
  dos::search_record record;
  ASSERT_EQ(dos::find_first("SPARSE.DAT", 0, record), 0);
  EXPECT_EQ(record.size, static_cast<std::uint64_t>(far + 1));
}

TEST_F(dos_files, time_stamps_are_packed_local_time_held_to_1980_to_2107) {
  put("t.txt");
  const auto stamp_of = [&](int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date, so the
    // local hour read back is the one given.
    when.tm_isdst = -1;
    const timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&when), 0}};
    utimensat(AT_FDCWD, host("t.txt").c_str(), times, 0);
    dos::handle h = -1;
    std::uint32_t packed = 0;
    dos::open("T.TXT", dos::open_mode::read, h);
    dos::get_time(h, packed);
    dos::close(h);
    return packed;
  };
  // Date in the high word, time in the low, with seconds halved: 21 December 1995 is 15 << 9 | 12
  // << 5 | 21 = 8085, and 9:05:07 keeps 3 for its seconds, which reads back as 6.
  const auto packed = [](int y, int mo, int d, int h, int mi, int s) {
    return static_cast<std::uint32_t>(((y - 1980) << 9 | mo << 5 | d) << 16 | (h << 11 | mi << 5 | s / 2));
  };
  EXPECT_EQ(stamp_of(1995, 12, 21, 9, 5, 7), packed(1995, 12, 21, 9, 5, 7));
  // A year out of range moves the whole stamp to the nearest end, not the year alone, so noon
  // becomes midnight here and the last expressible second, 58, below.
  EXPECT_EQ(stamp_of(1975, 1, 1, 12, 0, 0), packed(1980, 1, 1, 0, 0, 0));
  EXPECT_EQ(stamp_of(2200, 1, 1, 12, 0, 0), packed(2107, 12, 31, 23, 59, 58));
}
