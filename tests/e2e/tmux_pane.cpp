#include "tests/e2e/tmux_pane.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

inline constexpr const char* session = "probe";

// tmux itself must run in a UTF-8 locale, or it shows non-ASCII cells as "_".
std::vector<std::string> utf8_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    if (entry.starts_with("LANG=") || entry.starts_with("LC_ALL=") ||
        entry.starts_with("LC_CTYPE=") || entry.starts_with("TMUX="))
      continue;
    env.emplace_back(entry);
  }
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Runs a program without a shell, so no argument is ever reinterpreted.
std::string run(std::vector<std::string> argv, int* status) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  auto env = utf8_environment();
  auto args = pointers(argv);
  auto envp = pointers(env);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) != 0;) {
      if (got < 0) {
        if (errno == EINTR) continue;
        break;
      }
      output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(pipe_fds[0]);
  int wait_status = 0;
  if (spawned != 0 || waitpid(pid, &wait_status, 0) != pid)
    throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(spawned));
  if (status) *status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return output;
}

// The pane's own folder, for the server's socket and the status file.
std::string private_directory() {
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/suite-e2e-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("no temporary directory: " + std::string(std::strerror(errno)));
  return pattern;
}

// The live processes of the session whose leader was `session_id`: the
// pane's shell, the program and whatever the program started. Zombies are
// left out, as their parents reap them.
std::vector<pid_t> session_processes(int session_id) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat_file(entry.path() / "stat");
    std::string stat;
    std::getline(stat_file, stat);
    // After the command's name in parentheses: state, parent, group, session.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0, group = 0, session = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d %d %d", &state, &parent, &group, &session) != 4)
      continue;
    if (session == session_id && state != 'Z') found.push_back(std::stoi(name));
  }
  return found;
}

bool process_alive(int pid) { return pid > 0 && kill(pid, 0) == 0; }

}  // namespace

tmux_pane::tmux_pane(const std::vector<std::string>& command, std::string directory, int columns,
                     int rows)
    : directory_(private_directory()), socket_(directory_ + "/tmux"), status_file_(directory_ + "/status") {
  // The options are set on the fresh server before the session starts the
  // program, so the program sees them from its first byte.
  std::vector<std::string> args = {"start-server", ";", "set-option", "-g", "default-terminal",
                                   "tmux-256color", ";", "set-option", "-g", "remain-on-exit",
                                   "on", ";", "set-option", "-g", "status", "off", ";",
                                   "set-option", "-g", "escape-time", "0", ";", "new-session",
                                   "-d", "-P", "-F", "#{pid} #{pane_pid}", "-s", session,
                                   "-x", std::to_string(columns), "-y",
                                   std::to_string(rows), "-e", "LANG=C.UTF-8", "-e",
                                   "LC_ALL=C.UTF-8"};
  if (!directory.empty()) {
    args.push_back("-c");
    args.push_back(directory);
  }
  // tmux sometimes marks a pane dead before it has the exit status, so a
  // shell of our own waits for the program and writes the status down. Its
  // traps keep it alive through a signal meant for the program.
  args.insert(args.end(), {"sh", "-c", "f=$1; shift; trap : INT TERM HUP; \"$@\"; echo $? >\"$f\"",
                           "sh", status_file_});
  args.insert(args.end(), command.begin(), command.end());
  int status = 0;
  const std::string output = tmux(args, &status);
  if (status != 0 || std::sscanf(output.c_str(), "%d %d", &server_pid_, &pane_pid_) != 2) {
    tmux({"kill-server"});
    std::filesystem::remove_all(directory_);
    throw std::runtime_error("tmux could not start the session: " + output);
  }
}

tmux_pane::~tmux_pane() {
  end_pane_processes();
  tmux({"kill-server"});
  poll_until(default_deadline, [&] { return !process_alive(server_pid_); });
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// A program the test left running (a test stopped by a failed assertion,
// or a program that outlives the hangup the server's end would send) would
// outlive its pane: the pane's processes get the hangup of a closed
// terminal (with a continue, as the kernel gives a stopped job), and a kill
// if they are still there.
void tmux_pane::end_pane_processes() {
  for (const int signal_number : {SIGHUP, SIGKILL}) {
    const auto processes = session_processes(pane_pid_);
    if (processes.empty()) return;
    for (const pid_t pid : processes) {
      kill(pid, signal_number);
      kill(pid, SIGCONT);
    }
    if (poll_until(2s, [&] { return session_processes(pane_pid_).empty(); })) return;
  }
}

std::string tmux_pane::tmux(std::vector<std::string> arguments, int* status) {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-f", "/dev/null", "-S", socket_});
  return run(std::move(arguments), status);
}

void tmux_pane::send_keys(std::initializer_list<std::string_view> keys) {
  // One key per call, so that Escape and a following letter arrive apart,
  // as two presses do, and not as one Alt sequence.
  for (const auto key : keys) tmux({"send-keys", "-t", session, std::string(key)});
}

void tmux_pane::send_text(std::string_view utf8) {
  std::string text(utf8);
  // tmux takes a trailing ";" for a command separator unless it is escaped.
  if (text.ends_with(';')) text.insert(text.size() - 1, "\\");
  tmux({"send-keys", "-t", session, "-l", text});
}

std::string tmux_pane::text() {
  std::string captured = tmux({"capture-pane", "-p", "-N", "-t", session});
  if (captured.ends_with('\n')) captured.pop_back();
  return captured;
}

std::string tmux_pane::all_text() {
  std::string captured = tmux({"capture-pane", "-p", "-N", "-S", "-", "-t", session});
  if (captured.ends_with('\n')) captured.pop_back();
  return captured;
}

std::vector<std::string> tmux_pane::rows() {
  std::vector<std::string> out;
  const std::string all = text();
  std::size_t start = 0;
  for (std::size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(all.substr(start, end - start));
  out.push_back(all.substr(start));
  return out;
}

std::string tmux_pane::styled_text() { return tmux({"capture-pane", "-p", "-N", "-e", "-t", session}); }

bool tmux_pane::wait_for_text(std::string_view wanted, std::chrono::milliseconds deadline) {
  return poll_until(deadline, [&] { return text().find(wanted) != std::string::npos; });
}

bool tmux_pane::wait_for_no_text(std::string_view unwanted, std::chrono::milliseconds deadline) {
  return poll_until(deadline, [&] { return text().find(unwanted) == std::string::npos; });
}

std::optional<int> tmux_pane::wait_for_exit(std::chrono::milliseconds deadline) {
  std::optional<int> status;
  poll_until(deadline, [&] {
    std::FILE* file = std::fopen(status_file_.c_str(), "r");
    if (!file) return false;
    int number = 0;
    // The shell writes the number and then the line end: a partial write
    // reads as no number yet.
    char end = 0;
    if (std::fscanf(file, "%d%c", &number, &end) == 2 && end == '\n') status = number;
    std::fclose(file);
    return status.has_value();
  });
  return status;
}

int tmux_pane::program_pid() {
  // The pane's process is the waiting shell; the program is its only child.
  const std::string children =
      "/proc/" + std::to_string(pane_pid_) + "/task/" + std::to_string(pane_pid_) + "/children";
  int program = 0;
  if (std::FILE* file = std::fopen(children.c_str(), "r")) {
    if (std::fscanf(file, "%d", &program) != 1) program = 0;
    std::fclose(file);
  }
  return program;
}

void tmux_pane::signal(int signal_number) {
  if (const int program = program_pid(); program > 0) kill(program, signal_number);
}

std::optional<int> tmux_pane::close_terminal(std::chrono::milliseconds deadline) {
  const int program = program_pid();
  tmux({"kill-server"});
  const auto status = wait_for_exit(deadline);
  if (!status && program > 0) kill(program, SIGKILL);
  return status;
}

void tmux_pane::resize(int columns, int rows) {
  tmux({"resize-window", "-t", session, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string shell_quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string suite_binary(std::string_view relative, std::string_view fallback) {
  const char* dir = std::getenv("SUITE_BIN_DIR");
  if (!dir || !*dir) return std::string(fallback);
  return std::string(dir) + "/" + std::string(relative);
}

}  // namespace e2e
