/*
 * Exercises the streams on real descriptors: files in a scratch directory, pipes and a
 * pseudo-terminal. The standard streams are tested by putting another descriptor in place of the
 * process's own 0, 1 or 2 for the length of a scope, then restoring it. What was written is read
 * back through the file, the pipe or the terminal's master side and compared byte for byte.
 */
#include "platform/runtime/streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/runtime/terminal_charset.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/raw_terminal.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class dos_streams : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return scratch_.host(name).string(); }
  void write_file(const std::string& name, const std::string& bytes) const { scratch_.write(name, bytes); }
  std::string read_file(const std::string& name) const { return scratch_.read(name); }
  // Stops at the end of input and on a read error alike, so an error shows up in a test as text
  // that is too short.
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
  // Initialized from `scratch_`, which must therefore stay declared before it.
  const fs::path& dir_ = scratch_.path();
};

// Puts `descriptor` in place of a standard stream for the test's lifetime.
class redirected {
 public:
  // The original is duplicated in the initializer list, before the body replaces it; the other way
  // round it would be lost. The caller still owns `descriptor` and closes it itself.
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

TEST_F(dos_streams, standard_streams_carry_bytes_as_they_are) {
  // Every byte value, CR, LF and Ctrl-Z included, across more than a block.
  std::string bytes;
  // 7 shares no factor with 256, so any 256 steps in a row give each value once: 0, 7, 14 and so
  // on to 252, then 3.
  for (std::size_t i = 0; i < stream_block_size + 300; ++i) bytes += static_cast<char>(i * 7 % 256);
  write_file("in", bytes);
  const int in = ::open(path("in").c_str(), O_RDONLY);
  const int out = ::open(path("out").c_str(), O_WRONLY | O_CREAT, 0600);
  std::string got;
  bool written = false;
  {
    redirected input(STDIN_FILENO, in);
    redirected output(STDOUT_FILENO, out);
    stream from = standard_input();
    got = read_all(from);
    stream to = standard_output();
    // The stream does not own descriptor 1, so this close leaves it open and reports whether a
    // failure was recorded.
    written = write(to, got) && to.close();
  }
  ::close(in);
  ::close(out);
  // Compared only after both redirections have ended; a failure message printed earlier would go
  // into the file "out".
  EXPECT_EQ(got, bytes);
  EXPECT_TRUE(written);
  EXPECT_EQ(read_file("out"), bytes);
}

TEST_F(dos_streams, dos_text_writes_lf_as_cr_lf_and_reading_is_untranslated) {
  // The 65539 line feeds pass the block size by 3, so the expansion runs over a full chunk of
  // 65536 bytes and a second one of 8, the last 3 line feeds and the 5 bytes after them.
  const std::string lines = std::string(stream_block_size + 3, '\n') + "x\r\n\x1A" "y";
  const int descriptor = ::open(path("out").c_str(), O_WRONLY | O_CREAT, 0600);
  bool written = false;
  {
    redirected output(STDOUT_FILENO, descriptor);
    stream out = standard_output(stream_mode::dos_text);
    written = write(out, lines) && out.close();
  }
  ::close(descriptor);
  EXPECT_TRUE(written);
  std::string expected;
  for (std::size_t i = 0; i < stream_block_size + 3; ++i) expected += "\r\n";
  // The CR already in the text is kept and the LF after it still gets its own, hence two in a row.
  // Ctrl-Z is an ordinary byte and ends nothing.
  EXPECT_EQ(read_file("out"), expected + "x\r\r\n\x1A" "y");
  auto back = open_for_reading(path("out"));
  ASSERT_TRUE(back.file);
  EXPECT_EQ(read_all(*back.file), expected + "x\r\r\n\x1A" "y");
}

TEST_F(dos_streams, reading_refuses_what_holds_no_bytes) {
  EXPECT_EQ(open_for_reading(path("missing")).error, ENOENT);
  EXPECT_EQ(open_for_reading(dir_.string()).error, EISDIR);
}

TEST_F(dos_streams, a_file_is_read_again_from_where_reading_began) {
  write_file("in", "skipped|read twice");
  auto opened = open_for_reading(path("in"));
  ASSERT_TRUE(opened.file);
  std::uint8_t head[8];
  ASSERT_EQ(opened.file->read(head, sizeof head), 8);
  // "skipped|" is 8 bytes long, so reading has stopped just before "read twice".
  const auto start = opened.file->position();
  ASSERT_EQ(start, 8u);
  EXPECT_EQ(read_all(*opened.file), "read twice");
  EXPECT_TRUE(opened.file->seek(*start));
  EXPECT_EQ(read_all(*opened.file), "read twice");
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  {
    redirected input(STDIN_FILENO, ends[0]);
    // A pipe has no offset, so lseek fails and the position is empty.
    EXPECT_FALSE(standard_input().position());
  }
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST_F(dos_streams, identity_tells_files_apart_by_device_and_inode_only) {
  write_file("a", "12");
  write_file("b", "34");
  // Equal in size and time, yet two files.
  fs::last_write_time(dir_ / "b", fs::last_write_time(dir_ / "a"));
  fs::create_hard_link(dir_ / "a", dir_ / "hard");
  // The target is relative to the link's own directory, so it reaches the "a" beside it.
  fs::create_symlink("a", dir_ / "soft");
  auto opened = open_for_reading(path("a"));
  ASSERT_TRUE(opened.file);
  const auto a = opened.file->identity();
  ASSERT_TRUE(a);
  EXPECT_EQ(identity_of(path("a")), a);
  EXPECT_EQ(identity_of(path("hard")), a);
  // `identity_of` follows the link and so finds the inode of "a", not that of the link.
  EXPECT_EQ(identity_of(path("soft")), a);
  EXPECT_NE(identity_of(path("b")), a);
  EXPECT_FALSE(identity_of(path("missing")));
  // The device exists, but only regular files have an identity here; the directory below is
  // refused for the same reason.
  EXPECT_FALSE(identity_of("/dev/null"));
  EXPECT_FALSE(identity_of(dir_.string()));
}

TEST_F(dos_streams, the_temporary_file_has_no_name_and_reads_back_what_was_written) {
  const char* old = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the text getenv pointed to. Afterwards `old` serves only
  // to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", dir_.c_str(), 1);
  auto temporary = create_temporary();
  ASSERT_TRUE(temporary.file);
  // True whether the file was created nameless or was named and unlinked, since the unlinking is
  // done before `create_temporary` returns.
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(write(*temporary.file, "held\n"));
  EXPECT_TRUE(temporary.file->rewind());
  EXPECT_EQ(read_all(*temporary.file), "held\n");
  ::setenv("TMPDIR", path("missing").c_str(), 1);
  // A missing directory is not an error that leads to the attempt with a name, so no file comes
  // back.
  EXPECT_FALSE(create_temporary().file);
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST(console_text, every_stream_gets_the_locales_set_and_its_own_line_ends) {
  // Codes below 0x20 are copied as they are, so the tab and the CR LF survive while letters and
  // frames become UTF-8.
  EXPECT_EQ(terminal_charset::from_cp866(terminal_charset::charset::utf8(), "\tПривет ├─┤\r\n"_cp866),
            "\tПривет ├─┤\r\n");
  const std::string shown = console_text("Ошибка\n"_cp866);
  EXPECT_EQ(shown, terminal_charset::from_cp866(terminal_charset::of_user_locale(), "Ошибка\n"_cp866));

  // What is written to the terminal side is read from the master. The comparison below needs the
  // terminal to pass LF through unchanged.
  const test_support::raw_terminal pty;
  const int master = pty.master;
  const int terminal = pty.terminal;
  ASSERT_GE(master, 0);
  ASSERT_GE(terminal, 0);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  // The pipe's write end is used here for the error stream and again below for output, so it
  // collects both messages in that order.
  for (const int descriptor : {terminal, pipe_ends[1]}) {
    redirected error(STDERR_FILENO, descriptor);
    EXPECT_TRUE(write_message(console_stream::error, "Ошибка\n"_cp866));
  }
  {
    redirected output(STDOUT_FILENO, pipe_ends[1]);
    EXPECT_TRUE(write_message(console_stream::output, "Ошибка 7\n"_cp866));
  }
  ::close(pipe_ends[1]);
  char got[64] = {};
  const ssize_t on_terminal = ::read(master, got, sizeof got);
  // A failed read gives -1, which must not be used as a length; it becomes an empty string and
  // fails the comparison.
  EXPECT_EQ(std::string(got, on_terminal > 0 ? on_terminal : 0), shown);
  // Both messages are already waiting, so one read fetches them. In UTF-8 they take 13 and 15
  // bytes, well within the 64 of `got`.
  const ssize_t redirected_bytes = ::read(pipe_ends[0], got, sizeof got);
  EXPECT_EQ(std::string(got, redirected_bytes > 0 ? redirected_bytes : 0),
            shown + console_text("Ошибка 7\n"_cp866));
  ::close(pipe_ends[0]);
  ::close(terminal);
  ::close(master);
}

}  // namespace
}  // namespace platform
