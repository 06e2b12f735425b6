#include "platform/runtime/streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/runtime/terminal_charset.h"
#include "tests/support/scratch_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DosStreams : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return scratch_.host(name).string(); }
  void write_file(const std::string& name, const std::string& bytes) const { scratch_.write(name, bytes); }
  std::string read_file(const std::string& name) const { return scratch_.read(name); }
  static std::string read_all(stream& from) {
    std::string out;
    std::uint8_t block[4096];
    for (std::ptrdiff_t got; (got = from.read(block, sizeof block)) > 0;)
      out.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(got));
    return out;
  }
  static bool write(stream& to, const std::string& bytes) {
    return to.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }

  const test_support::scratch_directory scratch_{"dos_streams_"};
  const fs::path& dir_ = scratch_.path();
};

// Puts `descriptor` in place of a standard stream for the test's lifetime.
class redirected {
 public:
  redirected(int standard, int descriptor) : standard_(standard), saved_(::dup(standard)) {
    ::dup2(descriptor, standard);
  }
  ~redirected() {
    ::dup2(saved_, standard_);
    ::close(saved_);
  }

 private:
  int standard_, saved_;
};

TEST_F(DosStreams, StandardInputDropsEveryCrAndEndsAtCtrlZ) {
  // A whole block of CRs is no end of input.
  write_file("in", std::string(stream_block_size + 10, '\r') + "a\r\nb\x1A" "after");
  const int descriptor = ::open(path("in").c_str(), O_RDONLY);
  std::string got;
  {
    redirected input(STDIN_FILENO, descriptor);
    stream in = standard_input();
    std::uint8_t block[stream_block_size];
    for (std::ptrdiff_t count; (count = in.read(block, sizeof block)) > 0;)
      got.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  EXPECT_EQ(got, "a\nb");
}

TEST_F(DosStreams, StandardOutputWritesLfAsCrLf) {
  const int descriptor = ::open(path("out").c_str(), O_WRONLY | O_CREAT, 0600);
  const std::string lines = std::string(stream_block_size + 3, '\n') + "x";
  bool written = false;
  {
    redirected output(STDOUT_FILENO, descriptor);
    stream out = standard_output();
    written = write(out, lines) && out.close();
  }
  ::close(descriptor);
  EXPECT_TRUE(written);
  std::string expected;
  for (std::size_t i = 0; i < stream_block_size + 3; ++i) expected += "\r\n";
  EXPECT_EQ(read_file("out"), expected + "x");
}

TEST_F(DosStreams, NamedFilesAreUntranslatedUnlessAsked) {
  const std::string text = "a\r\nb\n\x1A" "c";
  for (const stream_mode mode : {stream_mode::untranslated, stream_mode::dos_text}) {
    auto created = create_for_writing(path("out"), mode);
    ASSERT_TRUE(created.file);
    EXPECT_TRUE(write(*created.file, text) && created.file->close());
    EXPECT_EQ(read_file("out"), mode == stream_mode::untranslated ? text : "a\r\r\nb\r\n\x1A" "c");
  }
  auto opened = open_for_reading(path("out"));
  ASSERT_TRUE(opened.file);
  EXPECT_EQ(read_all(*opened.file), "a\r\r\nb\r\n\x1A" "c");
  EXPECT_EQ(open_for_reading(path("missing")).error, ENOENT);
  EXPECT_EQ(create_for_writing(path("no/out"), stream_mode::untranslated).error, ENOENT);
}

TEST_F(DosStreams, TheTemporaryFileHasNoNameAndReadsBackWhatWasWritten) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", dir_.c_str(), 1);
  auto temporary = create_temporary();
  ASSERT_TRUE(temporary.file);
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(write(*temporary.file, "held\n"));
  EXPECT_TRUE(temporary.file->rewind());
  EXPECT_EQ(read_all(*temporary.file), "held\n");
  ::setenv("TMPDIR", path("missing").c_str(), 1);
  EXPECT_FALSE(create_temporary().file);
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST_F(DosStreams, AReplacementTakesTheFilesPlaceOnlyWhenCommitted) {
  write_file("text", "old");
  fs::permissions(dir_ / "text", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink("text", dir_ / "link");
  {
    auto abandoned = create_replacement(path("link"), stream_mode::untranslated);
    ASSERT_TRUE(abandoned.file);
    EXPECT_TRUE(write(abandoned.file->file(), "half"));
  }
  EXPECT_EQ(read_file("text"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);

  auto replaced = create_replacement(path("link"), stream_mode::dos_text);
  ASSERT_TRUE(replaced.file);
  EXPECT_TRUE(write(replaced.file->file(), "new\n"));
  EXPECT_EQ(read_file("text"), "old");
  EXPECT_TRUE(replaced.file->commit());
  EXPECT_EQ(read_file("text"), "new\r\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(fs::status(dir_ / "text").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);
}

TEST_F(DosStreams, TheSuperuserReplacingAFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
  write_file("text", "old");
  ASSERT_EQ(::chown(path("text").c_str(), 65534, 65534), 0);
  auto replaced = create_replacement(path("text"), stream_mode::untranslated);
  ASSERT_TRUE(replaced.file);
  EXPECT_TRUE(replaced.file->commit());
  struct stat now {};
  ASSERT_EQ(::stat(path("text").c_str(), &now), 0);
  EXPECT_EQ(now.st_uid, 65534u);
  EXPECT_EQ(now.st_gid, 65534u);
}

TEST_F(DosStreams, AFileTheUserMayNotWriteIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write every file";
  write_file("text", "old");
  fs::permissions(dir_ / "text", fs::perms::owner_read);
  EXPECT_EQ(create_replacement(path("text"), stream_mode::untranslated).error, EACCES);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

TEST_F(DosStreams, StatusComparesSizeAndModificationTime) {
  write_file("a", "12");
  write_file("b", "34");
  fs::last_write_time(dir_ / "b", fs::last_write_time(dir_ / "a"));
  const auto a = status_of(path("a")), b = status_of(path("b"));
  ASSERT_TRUE(a.status && b.status);
  EXPECT_EQ(*a.status, *b.status);
  write_file("b", "345");
  EXPECT_NE(*a.status, *status_of(path("b")).status);
  EXPECT_EQ(status_of(path("missing")).error, ENOENT);
  EXPECT_TRUE(is_regular_file(path("a")));
  EXPECT_FALSE(is_regular_file("/dev/null"));
  EXPECT_FALSE(is_regular_file(dir_.string()));
  EXPECT_EQ(error_text(ENOENT), "No such file or directory");
}

// The tests run under a UTF-8 locale.
TEST(ConsoleText, ATerminalGetsUtf8AndARedirectedStreamCp866ButAMessageIsUtf8Everywhere) {
  EXPECT_EQ(terminal_charset::from_cp866(terminal_charset::charset::utf8(), "\tПривет ├─┤\r\n"_cp866),
            "\tПривет ├─┤\r\n");

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  termios raw{};
  ::tcgetattr(terminal, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(terminal, TCSANOW, &raw);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  {
    redirected error(STDERR_FILENO, terminal);
    EXPECT_TRUE(write_console_text(console_stream::error, "Ошибка\n"_cp866));
  }
  {
    redirected error(STDERR_FILENO, pipe_ends[1]);
    EXPECT_TRUE(write_console_text(console_stream::error, "Ошибка\n"_cp866));
  }
  {
    redirected output(STDOUT_FILENO, pipe_ends[1]);
    EXPECT_TRUE(write_message(console_stream::output, "Ошибка 7\n"_cp866));
  }
  ::close(pipe_ends[1]);
  char shown[64] = {};
  const ssize_t on_terminal = ::read(master, shown, sizeof shown);
  EXPECT_EQ(std::string(shown, on_terminal > 0 ? on_terminal : 0), "Ошибка\n");
  const ssize_t redirected_bytes = ::read(pipe_ends[0], shown, sizeof shown);
  EXPECT_EQ(std::string(shown, redirected_bytes > 0 ? redirected_bytes : 0),
            std::string("Ошибка\n"_cp866) + "Ошибка 7\n");
  ::close(pipe_ends[0]);
  ::close(terminal);
  ::close(master);
}

}  // namespace
}  // namespace platform
