/*
 * Points the process's error stream at a pseudo-terminal and then at a pipe, runs the same
 * progress calls on both and compares the bytes that arrive.
 */
#include "platform/runtime/progress_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/raw_terminal.h"

namespace platform {
namespace {

// What a progress line writes to the error stream when that is `descriptor`.
std::string written_to(int descriptor, int read_end) {
  // The redirection must come before the progress_line is built, since its constructor decides
  // whether it is on a terminal.
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(descriptor, STDERR_FILENO);
  {
    progress_line progress;
    const std::uint64_t size = 4 * progress_line::long_file;
    // A step is about a quarter of a percent, so about four calls share each number and only the
    // first of them writes.
    for (std::uint64_t done = 0; done < size; done += size / 400) progress.show("letters/a.txt", done, size);
    progress.show("letters/a.txt", size, size);
    progress.clear();
    progress.show("short.txt", 1, progress_line::long_file - 1);
  }
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(descriptor);
  // Reading starts only after all the writing, so the output must fit the terminal's buffer: 101
  // lines of at most 23 bytes.
  std::string text;
  char block[4096];
  // A terminal's reader gets an error once the last writer has closed it.
  for (ssize_t got; (got = ::read(read_end, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(got));
  return text;
}

TEST(progress_line, a_terminal_sees_each_percent_once_on_one_line_and_a_redirected_stream_nothing) {
  const test_support::raw_terminal pty;
  const int master = pty.master;
  const int terminal = pty.terminal;
  ASSERT_GE(master, 0);
  ASSERT_GE(terminal, 0);
  const std::string shown = written_to(terminal, master);
  ::close(master);
  std::string expected;
  for (int percent = 0; percent <= 100; ++percent)
    expected += "\r\x1b[Kletters/a.txt: " + std::to_string(percent) + "%";
  EXPECT_EQ(shown, expected + "\r\x1b[K") << "wiped at the end; a short file shows nothing";

  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  EXPECT_EQ(written_to(pipe_ends[1], pipe_ends[0]), "");
  ::close(pipe_ends[0]);
}

}  // namespace
}  // namespace platform
