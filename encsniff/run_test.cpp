#include "encsniff/internal/run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "encsniff/encsniff_test_support.h"
#include "platform/runtime/stop_signals.h"

namespace encsniff {
namespace {

namespace fs = std::filesystem;

class stop_during_run : public fresh_directory {};

TEST_F(stop_during_run, a_run_stopped_by_signal_leaves_the_input_and_the_old_output_as_they_were) {
  const std::string file = (dir_ / "letter.txt").string(), old_output = (dir_ / "old.koi").string();
  const std::string text(200000, '\xE0');
  for (const std::string& output : {file, old_output}) {
    write("letter.txt", text);
    write("old.koi", "old");
    run_settings settings;
    settings.forced_input_encoding = cp866_index;
    settings.output_encoding = koi8r_index;
    settings.silent = true;
    settings.file_names = {file, output};
    message_catalogue messages;

    // The stop is pending by the time the output exists and the first
    // block is read.
    platform::install_signal_handlers();
    std::raise(SIGINT);
    EXPECT_EQ(run_conversion(settings, messages), 128 + SIGINT) << output;

    EXPECT_EQ(read("letter.txt"), text) << output;
    EXPECT_EQ(read("old.koi"), "old") << output;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2) << output;
  }
}

// Whether the child runs the program and the program has its own handler
// for the signal yet. Until its exec the child is a copy of this process,
// whose handlers it shows when an earlier test has installed them.
bool program_catches(pid_t pid, int signal_number) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code error;
  if (fs::read_symlink(proc + "/exe", error) != fs::canonical(ENCSNIFF_PROGRAM)) return false;
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1)) & 1;
  return false;
}

TEST(stop_while_waiting, a_pipe_run_waiting_for_input_ends_at_once_on_a_signal) {
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(input[0], STDIN_FILENO);
    ::close(input[1]);
    std::freopen("/dev/null", "w", stdout);
    ::execl(ENCSNIFF_PROGRAM, ENCSNIFF_PROGRAM, "-p", "-s", "+a", "-k", static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(input[0]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!program_catches(child, SIGTERM) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(::write(input[1], "abc", 3), 3);
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(input[1]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
}  // namespace encsniff
