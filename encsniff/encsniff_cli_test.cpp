// The built program run as a user runs it: arguments, redirected standard
// streams, real files in a fresh directory, and the exit code.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "encsniff/encsniff_test_support.h"
#include "encsniff/registry.h"
#include "platform/runtime/cp866.h"

namespace encsniff {
namespace {

namespace fs = std::filesystem;

struct outcome {
  int code;
  std::string out, err;
};

std::string recoded(std::string_view text, int from, int to) {
  const recode_table table = make_table(from, to);
  std::string out(text);
  for (char& byte : out) byte = static_cast<char>(table[static_cast<std::uint8_t>(byte)]);
  return out;
}

const std::string russian_cp866(
    "Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n"
    "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!\r\n"_cp866);

class Cli : public fresh_directory {
 protected:
  // `arguments` and `prefix` are shell text; the streams are files here.
  outcome run(const std::string& arguments, const std::string& input = "/dev/null",
              const std::string& prefix = "", const std::string& output = "stdout.bin") {
    const std::string command = "cd '" + dir_.string() + "' && " + prefix + " '" ENCSNIFF_PROGRAM "' " +
                                arguments + " <" + input + " >" + output + " 2>stderr.bin";
    const int status = std::system(command.c_str());
    outcome result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("stdout.bin"), read("stderr.bin")};
    fs::remove(dir_ / "stdout.bin");
    fs::remove(dir_ / "stderr.bin");
    return result;
  }

  // Only the given files, and no leftover temporary ones.
  std::size_t files_here() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
};

const std::string usage_start("Использование: \r\n"_cp866);

TEST_F(Cli, RequestsAndCommandLinesThatCannotBeCarriedOut) {
  struct example {
    std::string arguments;
    int code;
    bool usage;
  };
  const example examples[] = {
      {"-h", 0, true},       {"'-?'", 0, true},     {"-kx -h", 0, true},  {"-kx", 1, true},
      {"-x in out", 1, true}, {"-", 1, true},        {"-15", 1, true},     {"-0 in", 1, true},
      {"-65537", 1, true},   {"a b c", 1, true},    {"-H", 0, true},      {"-v", 0, false},
      {"-l", 1, true},
  };
  for (const example& e : examples) {
    const outcome result = run(e.arguments);
    EXPECT_EQ(result.code, e.code) << e.arguments;
    EXPECT_EQ(result.out.starts_with(usage_start), e.usage) << e.arguments;
    EXPECT_EQ(result.err, "") << e.arguments;
  }
  EXPECT_TRUE(run("-v").out.starts_with("encsniff версия 2.6, "_cp866));
  EXPECT_NE(run("-H").out.find("-14 вывод в кодировке ascii        +14 входная кодировка ascii     \r\n"_cp866),
            std::string::npos);
}

TEST_F(Cli, UsageMarksTheOutputEncodingInEffect) {
  const std::string koi8_line("-k выводим в кодировке koi8-r      (по умолчанию) \r\n"_cp866);
  const std::string mark("(по умолчанию)"_cp866);
  EXPECT_NE(run("-k -h").out.find(koi8_line), std::string::npos);
  EXPECT_EQ(run("-9 -h").out.find(mark), std::string::npos);
  const std::string plain = run("-h").out;
  EXPECT_NE(plain.find("-a выводим в кодировке cp866       (по умолчанию) \r\n"_cp866), std::string::npos);
  EXPECT_NE(plain.find("-w выводим в кодировке cp1251     \r\n"_cp866), std::string::npos);
  EXPECT_NE(plain.find("-u выводим в кодировке utf-8      \r\n"_cp866), std::string::npos);
  EXPECT_TRUE(plain.ends_with("+u на входе кодировка utf-8      \r\n"_cp866));
  EXPECT_NE(run("-e -h").out.find("-k to set   koi8-r     output\r\n"), std::string::npos);
}

// What the program shows when its standard output and error stream are a
// terminal.
std::string on_terminal(const char* argument) {
  termios raw{};
  ::cfmakeraw(&raw);
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, &raw, nullptr);
  if (child == 0) {
    ::execl(ENCSNIFF_PROGRAM, ENCSNIFF_PROGRAM, argument, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  char block[4096];
  for (ssize_t got; (got = ::read(terminal, block, sizeof block)) > 0;) shown.append(block, got);
  ::close(terminal);
  ::waitpid(child, nullptr, 0);
  return shown;
}

TEST(CliTerminal, MessagesAndHelpAreShownInTheTerminalsEncoding) {
  EXPECT_TRUE(on_terminal("-h").starts_with("Использование: \r\n"));
  EXPECT_TRUE(on_terminal("-v").starts_with("encsniff версия 2.6"));
  EXPECT_TRUE(on_terminal("-kx").starts_with("Использование: \r\n"));
  EXPECT_EQ(on_terminal("nothing-to-read"), "Не могу открыть входной файл nothing-to-read\n");
  // A host name in UTF-8 shows as itself, not as its bytes read in CP866.
  EXPECT_EQ(on_terminal("нет-файла"), "Не могу открыть входной файл нет-файла\n");
}

TEST_F(Cli, NoFileNamedWithoutPipeModeReadsNothing) {
  write("in", "x");
  const outcome result = run("", "in");
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Для использования в режиме трубы запустите программу с опцией -p\n"
                        "Попробуйте запустить `encsniff -h' для справки по программе.\n"_cp866);
}

TEST_F(Cli, PipeModeOnEmptyInput) {
  const outcome result = run("-p");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Угадана входная кодировка cp866\nВыходная кодировка cp866\n"_cp866);
  EXPECT_EQ(run("-p -s").err, "");
  EXPECT_EQ(run("-e -p +k").err, "Forced input encoding: koi8-r\nOutput encoding: cp866\n");
}

TEST_F(Cli, GuessConvertsAndTheForcedReverseRestoresTheFile) {
  const std::string cp1251 = recoded(russian_cp866, cp866_index, cp1251_index);
  write("in", cp1251);
  const outcome guessed = run("-k in out");
  EXPECT_EQ(guessed.code, 0);
  EXPECT_EQ(guessed.err, "Угадана входная кодировка cp1251\nВыходная кодировка koi8-r\n"_cp866);
  EXPECT_EQ(read("out"), recoded(russian_cp866, cp866_index, koi8r_index));
  EXPECT_EQ(run("+k -w out back").code, 0);
  EXPECT_EQ(read("back"), cp1251);
  // An absolute path is a name, not a switch.
  EXPECT_EQ(run("-k '" + (dir_ / "in").string() + "' abs").code, 0);
  EXPECT_EQ(read("abs"), read("out"));
}

TEST_F(Cli, BinaryDataConvertsAndConvertsBackUnchanged) {
  std::string binary(4096, '\0');
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 131 + i / 256) % 256);
  write("bin", binary);
  const outcome guessed = run("-e -s -13 bin out");
  EXPECT_EQ(guessed.code, 0);
  const outcome named = run("-e -13 bin out");
  const std::string marker = "Guessed input encoding: ";
  const std::string name = named.err.substr(marker.size(), named.err.find('\n') - marker.size());
  int guess = 0;
  while (encoding_name(guess) != name) ++guess;
  EXPECT_EQ(run("+13 -" + std::to_string(guess + 1) + " out back").code, 0);
  EXPECT_EQ(read("back"), binary);
}

TEST_F(Cli, StandardStreamsAreDosTextStreamsAndNamedFilesAreNot) {
  write("crlf", "a\r\nb\x1A" "c\n");
  EXPECT_EQ(run("crlf").out, "a\r\r\nb\x1A" "c\r\n");   // a named input is untranslated
  EXPECT_EQ(run("-p", "crlf").out, "a\r\nb");           // standard input ends at Ctrl-Z
  EXPECT_EQ(run("-t crlf out").code, 0);
  EXPECT_EQ(read("out"), "a\r\r\nb\x1A" "c\r\n");
  EXPECT_EQ(run("crlf out").code, 0);
  EXPECT_EQ(read("out"), read("crlf"));
  // "=" before CR LF is a soft break; standard input delivers it as "=" LF.
  write("mail", "=C1=\r\nB");
  EXPECT_EQ(run("-q +a -a mail out").code, 0);
  EXPECT_EQ(read("out"), "\xC1" "B");
  EXPECT_EQ(run("-q -p +a -a", "mail").out, "\xC1" "B");
}

TEST_F(Cli, SameFileIsRewrittenInPlaceInBothModesKeepingModeAndLinks) {
  const std::string koi8 = recoded(russian_cp866, cp866_index, koi8r_index);
  for (const std::string mode : {"-w", "+k -w"}) {
    write("text", koi8);
    fs::permissions(dir_ / "text", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("text", dir_ / "link");
    const outcome result = run(mode + " link link");
    EXPECT_EQ(result.code, 0) << mode << result.err;
    EXPECT_EQ(read("text"), recoded(russian_cp866, cp866_index, cp1251_index)) << mode;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link")) << mode;
    EXPECT_EQ(fs::status(dir_ / "text").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << mode;
    EXPECT_EQ(files_here(), 2u) << mode;
    fs::remove(dir_ / "link");
  }
}

TEST_F(Cli, FilesOfEqualSizeAndTimeCountAsOneAndStillConvert) {
  write("a", "\xC1\xC2");
  write("b", "xy");
  fs::last_write_time(dir_ / "b", fs::last_write_time(dir_ / "a"));
  EXPECT_EQ(run("+k -a a b").code, 0);
  EXPECT_EQ(read("b"), "\xA0\xA1");
  EXPECT_EQ(read("a"), "\xC1\xC2");
}

TEST_F(Cli, FailuresReportAndLoseNothing) {
  write("in", russian_cp866);
  write("out", "old");
  struct example {
    std::string arguments, prefix;
    std::string_view message;
  };
  const example examples[] = {
      // With two names the status of the input is read first, and its failure reported.
      {"missing out", "", "missing: No such file or directory\nНе могу открыть входной файл missing\n"_cp866},
      {". out", "", "Не могу открыть входной файл .\n"_cp866},  // a directory is no text
      {"in out", "TMPDIR=/nonexistent", "Не могу создать временный файл. Нет места на диске?\n"_cp866},
      {"in nodir/out", "", "Не могу открыть выходной файл nodir/out\n"_cp866},
      {"+a in nodir/out", "", "Не могу открыть выходной файл nodir/out\n"_cp866},
  };
  for (const example& e : examples) {
    const outcome result = run("-s " + e.arguments, "/dev/null", e.prefix);
    EXPECT_EQ(result.code, 1) << e.arguments;
    EXPECT_EQ(result.err, e.message) << e.arguments;
    EXPECT_EQ(read("out"), "old") << e.arguments;
  }
}

TEST_F(Cli, AFullDiskIsAFailedWrite) {
  std::string big;
  while (big.size() < 8192) big += russian_cp866;
  write("in", big);
  write("out", "old");
  const std::string full("Не могу писать во временный файл. Диск полон?\n"_cp866);
  for (const std::string arguments : {"-s in /dev/full", "-s +a in /dev/full"}) {
    const outcome result = run(arguments);
    EXPECT_EQ(result.code, 1) << arguments;
    EXPECT_EQ(result.err, full) << arguments;
  }
  const outcome piped = run("-s -p", "in", "", "/dev/full");
  EXPECT_EQ(piped.code, 1);
  EXPECT_EQ(piped.err, full);
  // Writes beyond 512 bytes fail as they would on a full disk.
  const std::string small_disk = "trap '' XFSZ; ulimit -f 1;";
  for (const std::string arguments : {"-s in out", "-s -w in in", "-s +a -w in in"}) {
    const outcome result = run(arguments, "/dev/null", small_disk);
    EXPECT_EQ(result.code, 1) << arguments;
    EXPECT_EQ(result.err, full) << arguments;
    EXPECT_EQ(read("in"), big) << arguments;
    EXPECT_EQ(read("out"), "old") << arguments;
    EXPECT_EQ(files_here(), 2u) << arguments;
  }
}

}  // namespace
}  // namespace encsniff
