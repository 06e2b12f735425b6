// The programs' rewrites as real processes meet them: racing on one text,
// killed at any point, under a file size limit, on texts that share a stem,
// with a user table or a FIFO among the names, as the superuser on another
// user's file. After each: the text's name holds its whole old or whole new
// contents, and its previous contents are where the report says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string qax_text = e2e::suite_binary("reformatter/app/QAX_TEXT", QAX_TEXT_PATH);
const std::string recoder = e2e::suite_binary("recoder/app/recoder", RECODER_PATH);
const std::string encsniff = e2e::suite_binary("encsniff/encsniff", ENCSNIFF_PATH);

// A limit set in the child before it starts the program.
struct limit {
  int resource = -1;
  rlim_t value = 0;
};

// Programs started in a folder, their error streams in files there; every
// one still running is killed and waited for when the group goes, however
// the test ended.
class process_group {
 public:
  explicit process_group(fs::path dir) : dir_(std::move(dir)) {}
  ~process_group() {
    for (const auto& [pid, report] : reports_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      std::error_code ignored;
      fs::remove(report, ignored);
    }
  }
  process_group(const process_group&) = delete;
  process_group& operator=(const process_group&) = delete;

  pid_t start(const std::vector<std::string>& command, limit lim = {}) {
    const fs::path report = dir_.parent_path() / (dir_.filename().string() + "-" + std::to_string(count_++) + ".err");
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      const int err = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int none = ::open("/dev/null", O_RDWR);
      ::dup2(none, 0);
      ::dup2(none, 1);
      ::dup2(err, 2);
      if (lim.resource >= 0) {
        const rlimit value{lim.value, lim.value};
        ::setrlimit(lim.resource, &value);
      }
      std::vector<char*> argv;
      for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    reports_[pid] = report;
    return pid;
  }

  // The exit code (128 + signal for a signal) and the error stream.
  std::pair<int, std::string> wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return ended(pid, status);
  }

  // The same once the program has ended by `deadline`; nothing while it
  // still runs (the group kills it at its end).
  std::optional<std::pair<int, std::string>> wait_for(pid_t pid, std::chrono::milliseconds deadline) {
    int status = 0;
    if (!e2e::poll_until(deadline, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return std::nullopt;
    return ended(pid, status);
  }

  std::pair<int, std::string> run(const std::vector<std::string>& command, limit lim = {}) {
    return wait(start(command, lim));
  }

 private:
  std::pair<int, std::string> ended(pid_t pid, int status) {
    const fs::path report = reports_[pid];
    reports_.erase(pid);
    std::string errors = test_support::read_bytes(report);
    fs::remove(report);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), errors};
  }

  fs::path dir_;
  std::map<pid_t, fs::path> reports_;
  int count_ = 0;
};

// A KOI8-R letter of about `megabytes`, CR LF lines, double blanks and
// empty lines for the corrections to find.
std::string long_letter(std::size_t megabytes) {
  std::mt19937 random(7);
  std::string text;
  text.reserve(megabytes << 20);
  while (text.size() < (megabytes << 20)) {
    for (int word = 0; word < 9; ++word) {
      for (int letter = 0; letter < 6; ++letter) text += static_cast<char>(0xC0 + random() % 64);
      text += word % 4 == 3 ? "  " : " ";
    }
    text += random() % 5 == 0 ? "\r\n\r\n" : "\r\n";
  }
  return text;
}

class rewrites : public ::testing::Test {
 protected:
  // What `command` makes of `text` when it runs alone, found in a folder of
  // its own; the text's name there is `name`.
  std::string alone(const std::vector<std::string>& command, const std::string& text, const std::string& name) {
    const test_support::scratch_directory reference{"переписать образец "};
    reference.write(name, text);
    process_group group(reference.path());
    EXPECT_EQ(group.run(command).first, 0);
    return reference.read(name);
  }

  // The names in the folder but the given ones: what a run left behind.
  std::vector<std::string> left_beside(std::initializer_list<std::string_view> expected) const {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
    }
    return others;
  }

  const test_support::scratch_directory dir_{"переписать тексты "};
};

std::vector<std::string> qax(const std::string& operation, std::vector<std::string> files) {
  files.insert(files.begin(), {qax_text, "-o", operation});
  return files;
}
std::vector<std::string> correction(const std::string& name) { return {recoder, "-e", "squeeze-2-spaces", name}; }
std::vector<std::string> same_file_conversion(const std::string& name) {
  return {encsniff, "-s", "+k", "-a", name, name};
}

// Eight runs at once through three names of one text, a few times over:
// every run but those that found the text free is refused at once, and the
// text is the original converted exactly once per run that succeeded.
TEST_F(rewrites, runs_racing_on_one_text_are_refused_and_none_loses_a_byte) {
  const std::string original = long_letter(24);
  std::vector<std::string> converted{original};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove(entry);
    dir_.write("a.txt", original);
    dir_.write("a.BAK", "the backup of the run before");
    fs::create_symlink("a.txt", dir_.host("link.txt"));
    process_group group(dir_.path());
    std::vector<pid_t> runs;
    for (const char* name : {"a.txt", "./a.txt", "link.txt", "a.txt", "./a.txt", "link.txt", "a.txt", "a.txt"})
      runs.push_back(group.start(qax("koi-to-dos", {name})));
    std::size_t succeeded = 0;
    for (const pid_t run : runs) {
      const auto [code, errors] = group.wait(run);
      if (code == 0) {
        ++succeeded;
        EXPECT_NE(errors.find("previous text in a.BAK"), std::string::npos) << errors;
      } else {
        EXPECT_EQ(code, 1) << errors;
        EXPECT_NE(errors.find("not done, the file is as it was: another program is rewriting it"), std::string::npos)
            << errors;
      }
    }
    ASSERT_GE(succeeded, 1u);
    while (converted.size() <= succeeded)
      converted.push_back(alone(qax("koi-to-dos", {"a.txt"}), converted.back(), "a.txt"));
    EXPECT_TRUE(dir_.read("a.txt") == converted[succeeded]) << succeeded << " runs succeeded";
    EXPECT_TRUE(dir_.read("a.BAK") == converted[succeeded - 1]);
    EXPECT_TRUE(fs::is_symlink(dir_.host("link.txt")));
    EXPECT_EQ(left_beside({"a.txt", "a.BAK", "link.txt"}), std::vector<std::string>{});
  }
}

// The three programs that rewrite a text, at once on one text: the
// corrections and the conversion leave each other's bytes alone, so the
// text is what the runs that succeeded make of it in any order.
TEST_F(rewrites, the_three_programs_racing_on_one_text_each_rewrite_it_whole_or_not_at_all) {
  const std::string original = long_letter(24);
  const std::vector<std::vector<std::string>> commands{qax("remove-empty", {"a.txt"}), correction("a.txt"),
                                                       same_file_conversion("a.txt")};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    dir_.write("a.txt", original);
    process_group group(dir_.path());
    std::vector<pid_t> runs;
    for (const auto& command : commands) runs.push_back(group.start(command));
    std::string expected = original;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const auto [code, errors] = group.wait(runs[i]);
      EXPECT_TRUE(code == 0 || code == 1) << errors;
      if (code == 0) expected = alone(commands[i], expected, "a.txt");
      if (code == 1) {
        EXPECT_NE(errors.find("rewriting"), std::string::npos) << errors;
      }
    }
    EXPECT_TRUE(dir_.read("a.txt") == expected);
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
  }
}

// SIGKILL at a random point of each program's pass: the name holds the
// whole old or the whole new text, at most a temporary file is left beside
// it, and the next run removes that and works.
TEST_F(rewrites, a_kill_at_any_point_leaves_the_text_whole_and_the_next_run_cleans_up) {
  const std::string original = long_letter(24);
  struct program {
    const char* what;
    std::vector<std::string> command;
    const char* backup;  // empty: the program keeps none
  };
  const program programs[] = {
      {"QAX_TEXT", qax("koi-to-dos", {"a.txt"}), "a.BAK"},
      {"recoder", correction("a.txt"), "a.sav"},
      {"encsniff", same_file_conversion("a.txt"), ""},
  };
  std::mt19937 random(11);
  for (const auto& p : programs) {
    const std::string done = alone(p.command, original, "a.txt");
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::string(p.what) + " round " + std::to_string(round));
      for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove(entry);
      dir_.write("a.txt", original);
      process_group group(dir_.path());
      const pid_t run = group.start(p.command);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 120000));
      ::kill(run, SIGKILL);
      group.wait(run);
      const std::string after = dir_.read("a.txt");
      ASSERT_TRUE(after == original || after == done) << after.size() << " bytes";
      if (after == done && *p.backup) {
        EXPECT_TRUE(dir_.read(p.backup) == original);
      }
      for (const std::string& name : left_beside({"a.txt", p.backup})) EXPECT_EQ(name, ".a.txt.partial");
      const auto [code, errors] = group.run(p.command);
      EXPECT_EQ(code, 0) << errors;
      EXPECT_TRUE(dir_.read("a.txt") == alone(p.command, after, "a.txt"));
      if (*p.backup) {
        EXPECT_TRUE(dir_.read(p.backup) == after);
      }
      EXPECT_EQ(left_beside({"a.txt", p.backup}), std::vector<std::string>{});
    }
  }
}

// A file size limit below the text's size: the writes fail as on a full
// disk, the run says so and removes what it wrote, and every name is as it
// was; no output appears under a final name.
TEST_F(rewrites, a_file_size_limit_fails_the_run_and_leaves_every_name_as_it_was) {
  const std::string original = long_letter(3);
  struct row {
    std::vector<std::string> command;
    rlim_t limit_bytes;
  };
  // The parts of a slicing are some 10 KB each.
  const row rows[] = {
      {qax("koi-to-dos", {"a.txt"}), 2 << 20},  {qax("slice", {"a.txt"}), 5000},
      {correction("a.txt"), 2 << 20},           {{recoder, "-m", "koi-to-dos", "a.txt"}, 2 << 20},
      {same_file_conversion("a.txt"), 2 << 20},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.command[0] + " " + r.command[2]);
    dir_.write("a.txt", original);
    dir_.write("a.BAK", "older");
    process_group group(dir_.path());
    const auto [code, errors] = group.run(r.command, {RLIMIT_FSIZE, r.limit_bytes});
    EXPECT_EQ(code, 1) << errors;
    EXPECT_TRUE(dir_.read("a.txt") == original);
    EXPECT_EQ(dir_.read("a.BAK"), "older");
    EXPECT_EQ(left_beside({"a.txt", "a.BAK"}), std::vector<std::string>{});
  }
}

// Two texts of one stem in one run: the second would take the backup the
// first just got, and is refused naming the clash. A name that does not fit
// 8.3 gets its backup under its own stem, so texts whose aliases move never
// meet at one backup.
TEST_F(rewrites, texts_of_one_stem_never_share_a_backup) {
  const std::string letter = "a  b\r\n\r\n\r\nc\r\n", note = "d  e\r\n\r\n\r\nf\r\n";
  struct row {
    std::vector<std::string> command;
    const char* backup;
  };
  const row rows[] = {{qax("remove-empty", {"letter.txt", "letter.koi"}), "letter.BAK"},
                      {{recoder, "-e", "squeeze-2-spaces", "letter.txt", "letter.koi"}, "letter.sav"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.backup);
    dir_.write("letter.txt", letter);
    dir_.write("letter.koi", note);
    process_group group(dir_.path());
    const auto [code, errors] = group.run(r.command);
    EXPECT_EQ(code, 1) << errors;
    EXPECT_EQ(dir_.read(r.backup), letter);
    EXPECT_EQ(dir_.read("letter.koi"), note);
    EXPECT_NE(errors.find("letter.koi: not done"), std::string::npos) << errors;
    EXPECT_NE(errors.find(std::string(r.backup) + " holds the previous text of letter.txt"), std::string::npos)
        << errors;
    fs::remove(dir_.host(r.backup));
  }

  dir_.write("letter_aa.txt", letter);
  process_group group(dir_.path());
  auto [code, errors] = group.run(qax("remove-empty", {"letter_aa.txt"}));
  EXPECT_EQ(code, 0) << errors;
  EXPECT_NE(errors.find("previous text in letter_aa.BAK"), std::string::npos) << errors;
  const std::string once = dir_.read("letter_aa.txt");
  dir_.write("letter_00.txt", note);
  std::tie(code, errors) = group.run(qax("remove-empty", {"letter_00.txt", "letter_aa.txt"}));
  EXPECT_EQ(code, 0) << errors;
  EXPECT_NE(errors.find("previous text in letter_00.BAK"), std::string::npos) << errors;
  EXPECT_EQ(dir_.read("letter_00.BAK"), note);
  EXPECT_EQ(dir_.read("letter_aa.BAK"), once);
}

// What a run reads is never what it writes: the user table is not user
// mode's output, one text named twice is worked on once, and a part name a
// user's file holds is not replaced.
TEST_F(rewrites, an_input_is_never_an_output) {
  process_group group(dir_.path());
  dir_.write("a.u_c", "$C1-$E1\r\n");
  dir_.write("a.txt", "\xC1\xC1\r\n");
  auto [code, errors] = group.run({recoder, "-m", "user", "-t", "a.u_c", "a.txt"});
  EXPECT_EQ(code, 1) << errors;
  EXPECT_NE(errors.find("a.txt: not done: cannot write a.u_c"), std::string::npos) << errors;
  EXPECT_EQ(dir_.read("a.u_c"), "$C1-$E1\r\n");

  dir_.write("b.txt", "\xC1\r\n");
  std::tie(code, errors) = group.run(qax("koi-to-dos", {"b.txt", "./b.txt"}));
  EXPECT_EQ(code, 1) << errors;
  EXPECT_NE(errors.find("./b.txt: skipped: the same file as one named before it"), std::string::npos) << errors;
  EXPECT_EQ(dir_.read("b.BAK"), "\xC1\r\n");

  dir_.write("memo.txt", "text\r\n");
  dir_.write("memo.000", "the user's own");
  std::tie(code, errors) = group.run(qax("slice", {"memo.txt"}));
  EXPECT_EQ(code, 1) << errors;
  EXPECT_NE(errors.find("memo.000 is there already"), std::string::npos) << errors;
  EXPECT_EQ(dir_.read("memo.000"), "the user's own");
}

// The listing names what is no regular file as such and goes on, without
// waiting on a FIFO for a writer that never comes.
TEST_F(rewrites, the_listing_names_a_fifo_and_goes_on) {
  dir_.write("a.txt", "text\n");
  ASSERT_EQ(::mkfifo(dir_.host("fifo").c_str(), 0600), 0);
  process_group group(dir_.path());
  const test_support::scratch_directory out{"список "};
  const std::string listing = out.host("listing").string();
  const pid_t run = group.start({"/bin/sh", "-c", "exec \"$0\" -l fifo a.txt >\"$1\"", encsniff, listing});
  const auto ended = group.wait_for(run, e2e::default_deadline);
  ASSERT_TRUE(ended) << "the listing waits on the FIFO";
  EXPECT_EQ(ended->first, 1) << ended->second;
  EXPECT_EQ(test_support::read_bytes(listing), "fifo: error: Not a regular file\na.txt: ascii\n");
}

// Out of memory: a message, exit 1, and no temporary file left.
TEST_F(rewrites, encsniff_out_of_memory_is_a_message_and_leaves_nothing) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's shadow memory cannot be had under a limit";
#endif
  const std::string original = long_letter(1);
  dir_.write("a.txt", original);
  process_group group(dir_.path());
  bool refused = false;
  for (rlim_t kilobytes = 4000; kilobytes <= 16000; kilobytes += 500) {
    const auto [code, errors] = group.run(same_file_conversion("a.txt"), {RLIMIT_AS, kilobytes << 10});
    // Below some limit not even the libraries load.
    if (errors.find("error while loading shared libraries") != std::string::npos) continue;
    EXPECT_TRUE(code == 0 || code == 1) << kilobytes << ": " << errors;
    refused = refused || (code == 1 && errors.find("memory") != std::string::npos);
    EXPECT_EQ(left_beside({"a.txt"}), std::vector<std::string>{}) << kilobytes;
  }
  EXPECT_TRUE(refused) << "no limit was low enough to be refused";
}

// As the superuser on another user's private text: the rewritten text and
// its backup stay that user's, with the text's mode.
TEST_F(rewrites, the_superuser_keeps_the_owner_and_mode_of_a_text) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file away";
  for (const auto& command : {qax("remove-empty", {"a.txt"}), correction("a.txt")}) {
    SCOPED_TRACE(command[0]);
    dir_.write("a.txt", "a  b\r\n\r\n\r\nc\r\n");
    ASSERT_EQ(::chown(dir_.host("a.txt").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(dir_.host("a.txt").c_str(), 0640), 0);
    process_group group(dir_.path());
    const auto [code, errors] = group.run(command);
    EXPECT_EQ(code, 0) << errors;
    struct stat st{};
    ASSERT_EQ(::stat(dir_.host("a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

}  // namespace
