// The built program run as a user runs it: arguments, redirected standard
// streams, real files in a fresh directory, and the exit code.
#include <gtest/gtest.h>
#include <iconv.h>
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
#include "platform/runtime/version_line.h"

namespace encsniff {
namespace {

namespace fs = std::filesystem;

// The code is -1 when the shell did not exit normally. Both streams are kept as raw bytes, so
// texts in any encoding can be compared exactly.
struct outcome {
  int code;
  std::string out, err;
};

// Maps each byte through one table, so the length never changes. The cast to unsigned matters
// where char is signed: byte 0xC1 would otherwise index the table at -63.
std::string recoded(std::string_view text, int from, int to) {
  const recode_table table = make_table(from, to);
  std::string out(text);
  for (char& byte : out) byte = static_cast<char>(table[static_cast<std::uint8_t>(byte)]);
  return out;
}

// The tests derive the other encodings of this text with recoded(), so its bytes must stay CP866.
// The CR LF ends also show whether line ends survive a conversion.
const std::string russian_cp866(
    "Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n"
    "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!\r\n"_cp866);

// Runs the program through the shell inside the test's own directory, so tests can use short
// relative names.
class cli : public fresh_directory {
 protected:
  // `arguments`, `prefix` and `output` are shell text; the streams are
  // files here, and messages are asked for in UTF-8.
  outcome run(const std::string& arguments, const std::string& input = "/dev/null",
              const std::string& prefix = "", const std::string& output = ">stdout.bin") {
    // The prefix stands right before the program, so it can be variable assignments for that one
    // run or whole commands ending in a semicolon. An LC_ALL given there overrides the exported
    // one. Redirections come after the cd and so also resolve in the test's directory.
    const std::string command = "cd '" + dir_.string() + "' && export LC_ALL=C.UTF-8; " + prefix + " '" ENCSNIFF_PROGRAM
                                "' " + arguments + " <" + input + " " + output + " 2>stderr.bin";
    const int status = std::system(command.c_str());
    outcome result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("stdout.bin"), read("stderr.bin")};
    // Both captures go away after each run, so files_here() counts only what the test and the
    // program made. When the caller sends the output elsewhere there is no stdout.bin, and
    // removing a file that does not exist is not an error.
    fs::remove(dir_ / "stdout.bin");
    fs::remove(dir_ / "stderr.bin");
    return result;
  }

  // Only the given files, and no leftover temporary ones.
  std::size_t files_here() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
};

const std::string usage_start("Использование: \n");

TEST_F(cli, requests_and_command_lines_that_cannot_be_carried_out) {
  struct example {
    std::string arguments;
    int code;
    bool usage_out;          // the usage on standard output
    std::string error_start;  // what the error stream begins with
  };
  // A help request wins even after a bad switch, as "-kx -h" shows. The question mark is quoted to
  // keep the shell from matching it against file names. 65537 is 1 modulo 65536, so a number cut
  // to 16 bits would pass for encoding 1. With -e ahead of the bad switch the complaint is in
  // English.
  const example examples[] = {
      {"-h", 0, true, ""},
      {"'-?'", 0, true, ""},
      {"-kx -h", 0, true, ""},
      {"-H", 0, true, ""},
      {"--help", 0, true, ""},
      {"-v", 0, false, ""},
      {"--version", 0, false, ""},
      {"-kx", 1, false, "encsniff: после буквы ключа -kx ничего быть не должно\n" + usage_start},
      {"-x in out", 1, false, "encsniff: неизвестный ключ -x\n" + usage_start},
      {"--verbose", 1, false, "encsniff: неизвестный ключ --verbose\n" + usage_start},
      {"-15", 1, false, "encsniff: ключ -15: кодировки нумеруются от 1 до 14\n" + usage_start},
      {"-0 in", 1, false, "encsniff: ключ -0: кодировки нумеруются от 1 до 14\n" + usage_start},
      {"-65537", 1, false, "encsniff: ключ -65537: кодировки нумеруются от 1 до 14\n" + usage_start},
      {"a b c", 1, false,
       "encsniff: лишние имена файлов начиная с c: можно указать только входной и выходной\n" + usage_start},
      {"-e -x", 1, false, "encsniff: unknown switch -x\nUsage:\n"},
      {"-l", 1, false, "encsniff: после ключа -l нужны имена файлов\n" + usage_start},
  };
  for (const example& e : examples) {
    const outcome result = run(e.arguments);
    EXPECT_EQ(result.code, e.code) << e.arguments;
    EXPECT_EQ(result.out.starts_with(usage_start), e.usage_out) << e.arguments;
    EXPECT_TRUE(result.err.starts_with(e.error_start)) << e.arguments << "\n" << result.err;
    // Every string starts with the empty one, so the check above proves nothing for these rows;
    // silence on the error stream needs its own comparison.
    if (e.error_start.empty()) {
      EXPECT_EQ(result.err, "") << e.arguments;
    }
  }
  EXPECT_TRUE(run("-v").out.starts_with("encsniff версия 2.6, "));
  EXPECT_EQ(run("--version").out, "encsniff " + std::string(platform::suite_version()) + " (switches of version 2.6)\n");
  EXPECT_NE(run("-H").out.find("-14 вывод в кодировке ascii        +14 входная кодировка ascii     \n"),
            std::string::npos);
  EXPECT_EQ(run("--help").out, run("-H").out);
}

// The default mark follows the switches given before -h: with -k it moves to the koi8-r line, and
// with -9 the short usage carries no mark at all.
TEST_F(cli, usage_marks_the_output_encoding_in_effect) {
  const std::string koi8_line("-k выводим в кодировке koi8-r      (по умолчанию) \n");
  const std::string mark("(по умолчанию)");
  EXPECT_NE(run("-k -h").out.find(koi8_line), std::string::npos);
  EXPECT_EQ(run("-9 -h").out.find(mark), std::string::npos);
  const std::string plain = run("-h").out;
  EXPECT_NE(plain.find("-a выводим в кодировке cp866       (по умолчанию) \n"), std::string::npos);
  EXPECT_NE(plain.find("-w выводим в кодировке cp1251     \n"), std::string::npos);
  EXPECT_NE(plain.find("-u выводим в кодировке utf-8      \n"), std::string::npos);
  EXPECT_TRUE(plain.ends_with("+u на входе кодировка utf-8      \n"));
  EXPECT_NE(run("-e -h").out.find("-k to set   koi8-r     output\n"), std::string::npos);
}

// What the program shows when its standard streams are a terminal.
std::string on_terminal(const char* argument) {
  // Raw mode turns off output processing, so the terminal does not change LF into CR LF and the
  // expected texts can be written with a plain line feed.
  termios raw{};
  ::cfmakeraw(&raw);
  int terminal = -1;
  // The child gets the new terminal as its standard input, output and error, so what it writes to
  // either output stream arrives here in one sequence.
  const pid_t child = ::forkpty(&terminal, nullptr, &raw, nullptr);
  if (child == 0) {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execl(ENCSNIFF_PROGRAM, ENCSNIFF_PROGRAM, argument, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  char block[4096];
  // Linux reports an error rather than end of file once the child's side is closed, so the loop
  // stops on zero and on a negative result alike. Reading comes before waitpid because a child
  // with more to say than the terminal buffers would block and never exit.
  for (ssize_t got; (got = ::read(terminal, block, sizeof block)) > 0;) shown.append(block, got);
  ::close(terminal);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit code is appended to the text so that one comparison covers both. A program that could
  // not be started shows as "exit 127".
  return shown + "exit " + std::to_string(WEXITSTATUS(status));
}

TEST(cli_terminal, messages_and_help_are_shown_in_the_locales_set_and_a_terminal_input_gets_the_hint) {
  EXPECT_TRUE(on_terminal("-h").starts_with("Использование: \n"));
  EXPECT_TRUE(on_terminal("-v").starts_with("encsniff версия 2.6"));
  EXPECT_EQ(on_terminal("nothing-to-read"),
            "encsniff: nothing-to-read: No such file or directory\n"
            "Не могу открыть входной файл nothing-to-read\nexit 1");
  // A host name shows as itself.
  EXPECT_EQ(on_terminal("нет-файла"),
            "encsniff: нет-файла: No such file or directory\nНе могу открыть входной файл нет-файла\nexit 1");
  // Nothing is read from a terminal unless pipe mode asks for it.
  EXPECT_EQ(on_terminal("-s"),
            "Для использования в режиме трубы запустите программу с опцией -p\n"
            "Попробуйте запустить `encsniff -h' для справки по программе.\nexit 1");
}

TEST_F(cli, redirected_standard_input_is_read_with_or_without_pipe_mode) {
  write("in", recoded(russian_cp866, cp866_index, cp1251_index));
  const std::string koi8 = recoded(russian_cp866, cp866_index, koi8r_index);
  // With input redirected from a file, -p must make no difference. The encoding messages go to the
  // error stream, which leaves the output free to be compared byte for byte.
  for (const std::string arguments : {"-k", "-p -k"}) {
    const outcome result = run(arguments, "in");
    EXPECT_EQ(result.code, 0) << arguments;
    EXPECT_EQ(result.out, koi8) << arguments;
    EXPECT_EQ(result.err, "Угадана входная кодировка cp1251\nВыходная кодировка koi8-r\n") << arguments;
  }
}

TEST_F(cli, a_lone_dash_is_standard_input_or_output_and_a_file_of_that_name_is_reached_as_dot_slash_dash) {
  const std::string cp1251 = recoded(russian_cp866, cp866_index, cp1251_index);
  const std::string koi8 = recoded(russian_cp866, cp866_index, koi8r_index);
  write("in", cp1251);
  // The first dash stands for input and the second for output; the runs below use each on its own.
  const outcome piped = run("-s +w -k - -", "in");
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(piped.out, koi8);
  EXPECT_EQ(run("-s -k in -").out, koi8);
  EXPECT_EQ(run("-s -k - out", "in").code, 0);
  EXPECT_EQ(read("out"), koi8);
  EXPECT_EQ(run("-l -", "in").out, "-: cp1251\n");

  // Now a real file named "-" exists. Only the ./ spelling reaches it, and the last check shows
  // that reading it left it unchanged.
  write("-", cp1251);
  EXPECT_EQ(run("-s -k ./- ./-.koi").code, 0);
  EXPECT_EQ(read("-.koi"), koi8);
  EXPECT_EQ(read("-"), cp1251);
}

// `utf8` in `charset`, as iconv(3) has it.
std::string in_charset(const std::string& utf8, const std::string& charset) {
  // iconv_open takes the target charset first and the source second.
  iconv_t converter = ::iconv_open(charset.c_str(), "UTF-8");
  // Failures come back as text, so the caller's comparison fails and prints the reason.
  if (converter == reinterpret_cast<iconv_t>(-1)) return "no iconv for " + charset;
  // Twice the input is ample room: UTF-8 to itself keeps its length, and Cyrillic shrinks to one
  // byte a letter in the other charsets used here.
  std::string in = utf8, out(utf8.size() * 2, '\0');
  char *from = in.data(), *to = out.data();
  std::size_t left = in.size(), room = out.size();
  const bool whole = ::iconv(converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
  ::iconv_close(converter);
  if (!whole) return "not all of it in " + charset;
  // room is what iconv left unused. Six Cyrillic letters are 12 bytes in and get 24 bytes of room;
  // 6 are used and 18 left, so 24 - 18 = 6 remain.
  out.resize(out.size() - room);
  return out;
}

TEST_F(cli, help_and_messages_through_a_pipe_arrive_in_the_locales_set) {
  // These two runs use the C.UTF-8 locale of run(), so their texts are the UTF-8 originals from
  // which each charset's expected bytes are made.
  const std::string help = run("-H").out, usage = run("-kx").err;
  for (const std::string charset : {"UTF-8", "KOI8-R", "CP1251", "IBM866"}) {
    const std::string locale = "ru_RU." + charset;
    // The locale is compiled into the test's directory and found through LOCPATH, so the system
    // need not have it installed. Where localedef cannot build it, the test is skipped.
    const std::string made = "localedef -i ru_RU -f " + charset + " '" + (dir_ / locale).string() + "' 2>/dev/null";
    if (std::system(made.c_str()) != 0) GTEST_SKIP() << "localedef cannot make " << locale;
    const std::string in_locale = "LOCPATH='" + dir_.string() + "' LC_ALL=" + locale;
    // The cat makes standard output a real pipe, whereas run() would give the program a file.
    const std::string piped = "cd '" + dir_.string() + "' && " + in_locale + " '" ENCSNIFF_PROGRAM "' -H | cat >help";
    EXPECT_EQ(std::system(piped.c_str()), 0);
    EXPECT_EQ(read("help"), in_charset(help, charset)) << charset;
    EXPECT_EQ(run("-kx", "/dev/null", in_locale).err, in_charset(usage, charset)) << charset;
    // A name the user typed is shown as typed, in the bytes of the locale.
    const std::string name = in_charset("Письмо.txt", charset);
    EXPECT_EQ(run("-s '" + name + "'", "/dev/null", in_locale).err,
              "encsniff: " + name + ": No such file or directory\n" +
                  in_charset("Не могу открыть входной файл ", charset) + name + "\n")
        << charset;
  }
}

// With no bytes to judge by, the guess is cp866, which is also the default output. -s silences
// both messages, and a forced input encoding is reported as forced, not guessed.
TEST_F(cli, pipe_mode_on_empty_input) {
  const outcome result = run("-p");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Угадана входная кодировка cp866\nВыходная кодировка cp866\n");
  EXPECT_EQ(run("-p -s").err, "");
  EXPECT_EQ(run("-e -p +k").err, "Forced input encoding: koi8-r\nOutput encoding: cp866\n");
}

TEST_F(cli, guess_converts_and_the_forced_reverse_restores_the_file) {
  const std::string cp1251 = recoded(russian_cp866, cp866_index, cp1251_index);
  write("in", cp1251);
  const outcome guessed = run("-k in out");
  EXPECT_EQ(guessed.code, 0);
  EXPECT_EQ(guessed.err, "Угадана входная кодировка cp1251\nВыходная кодировка koi8-r\n");
  EXPECT_EQ(read("out"), recoded(russian_cp866, cp866_index, koi8r_index));
  // The way back names koi8-r with + and cp1251 with -, so it does not depend on a second guess.
  EXPECT_EQ(run("+k -w out back").code, 0);
  EXPECT_EQ(read("back"), cp1251);
  // An absolute path is a name, not a switch.
  EXPECT_EQ(run("-k '" + (dir_ / "in").string() + "' abs").code, 0);
  EXPECT_EQ(read("abs"), read("out"));
}

TEST_F(cli, binary_data_converts_and_converts_back_unchanged) {
  std::string binary(4096, '\0');
  // 131 is odd, so every block of 256 positions holds all 256 byte values, and i / 256 shifts each
  // block by one. Positions 0, 1 and 2 give 0, 131 and 6, while position 256 gives 1.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 131 + i / 256) % 256);
  write("bin", binary);
  const outcome guessed = run("-e -s -13 bin out");
  EXPECT_EQ(guessed.code, 0);
  // The same conversion without -s, run only to learn which encoding was guessed. The English
  // messages from -e give the fixed marker to cut the name after.
  const outcome named = run("-e -13 bin out");
  const std::string marker = "Guessed input encoding: ";
  const std::string name = named.err.substr(marker.size(), named.err.find('\n') - marker.size());
  int guess = 0;
  while (encoding_name(guess) != name) ++guess;
  // The registry counts from 0 and the switches from 1, hence the added one. Input and output
  // trade places, so the second table must undo the first for every byte value.
  EXPECT_EQ(run("+13 -" + std::to_string(guess + 1) + " out back").code, 0);
  EXPECT_EQ(read("back"), binary);
}

TEST_F(cli, standard_streams_carry_bytes_as_they_are) {
  // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
  // and c is one.
  const std::string text = "a\r\nb\x1A" "c\n\rd";
  write("crlf", text);
  EXPECT_EQ(run("crlf").out, text);
  EXPECT_EQ(run("-p", "crlf").out, text);
  EXPECT_EQ(run("crlf out").code, 0);
  EXPECT_EQ(read("out"), text);
  // -t asks for CR LF, wherever the output goes.
  EXPECT_EQ(run("-t crlf out").code, 0);
  // Each LF becomes CR LF and a CR already there stays, so CR LF turns into CR CR LF while a lone
  // CR is untouched.
  EXPECT_EQ(read("out"), "a\r\r\nb\x1A" "c\r\n\rd");
  EXPECT_EQ(run("-t", "crlf").out, read("out"));
  // "=" before CR LF or a bare LF is a soft break.
  write("mail", "=C1=\r\nB=\nC");
  EXPECT_EQ(run("-q +a -a mail out").code, 0);
  EXPECT_EQ(read("out"), "\xC1" "BC");
  EXPECT_EQ(run("-q +a -a", "mail").out, "\xC1" "BC");
}

// Random bytes, every line end and Ctrl-Z among them, across the reading
// block, through a pipe from each encoding to each other and back.
TEST_F(cli, a_pipe_round_trip_restores_the_bytes_for_every_pair_of_encodings) {
  std::string bytes = "\r\n\r\r\n\n\x1A\x1A\r";
  // A fixed seed gives the same bytes on every run, so a failing pair can be reproduced.
  std::uint32_t seed = 12345;
  while (bytes.size() < 70000) {
    seed = seed * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    // The multiplication wraps modulo 2^32, which unsigned arithmetic defines.
    bytes += static_cast<char>(seed >> 24);
    if (seed % 97 == 0) bytes += "\r\n\x1A";
  }
  write("f", bytes);
  for (int a = 0; a < encoding_count; ++a) {
    for (int b = 0; b < encoding_count; ++b) {
      // The loop indexes count from 0 and the switches from 1. The second command swaps the two
      // numbers, so its input encoding is the first one's output.
      const std::string forward = "-s -p +" + std::to_string(a + 1) + " -" + std::to_string(b + 1);
      const std::string back = "-s -p +" + std::to_string(b + 1) + " -" + std::to_string(a + 1);
      const std::string pipeline = "cd '" + dir_.string() + "' && '" ENCSNIFF_PROGRAM "' " + forward +
                                   " <f | '" ENCSNIFF_PROGRAM "' " + back + " >back";
      // The shell reports the status of the last program in the pipe; a failure of the first shows
      // up in the byte comparison. An assertion ends the test at the first bad pair.
      ASSERT_EQ(std::system(pipeline.c_str()), 0) << a << " " << b;
      ASSERT_EQ(read("back"), bytes) << encoding_name(a) << " to " << encoding_name(b) << " and back";
    }
  }
}

TEST_F(cli, same_file_is_rewritten_in_place_in_both_modes_keeping_mode_and_links) {
  const std::string koi8 = recoded(russian_cp866, cp866_index, koi8r_index);
  // The first mode guesses the input encoding and the second forces it.
  for (const std::string mode : {"-w", "+k -w"}) {
    write("text", koi8);
    fs::permissions(dir_ / "text", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("text", dir_ / "link");
    // Input and output are both named through the symbolic link. The new text must land in the
    // file it points to, and the link must still be a link.
    const outcome result = run(mode + " link link");
    EXPECT_EQ(result.code, 0) << mode << result.err;
    EXPECT_EQ(read("text"), recoded(russian_cp866, cp866_index, cp1251_index)) << mode;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link")) << mode;
    EXPECT_EQ(fs::status(dir_ / "text").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << mode;
    // Just the text and the link: no temporary file stays behind.
    EXPECT_EQ(files_here(), 2u) << mode;
    // The same file under another spelling, or a second hard link, is
    // replaced as a whole too; the input's own name keeps a whole text.
    EXPECT_EQ(run(mode + " text ./text").code, 0) << mode;
    fs::create_hard_link(dir_ / "text", dir_ / "hard");
    // The two names share one file when the run starts. Afterwards "hard" must hold the koi8-r
    // form while "text" keeps its own bytes, so writing through the shared file would fail the
    // next check. The expected value is made from "text" as it stands, since the run before may
    // have recoded it again.
    EXPECT_EQ(run("+w -k text hard").code, 0) << mode;
    EXPECT_EQ(read("hard"), recoded(read("text"), cp1251_index, koi8r_index)) << mode;
    // Both links are removed because creating them again in the next round would fail on an
    // existing name.
    fs::remove(dir_ / "link");
    fs::remove(dir_ / "hard");
  }
}

TEST_F(cli, two_files_of_equal_size_and_time_are_two_files) {
  for (const std::string mode : {"+k -a", "-a"}) {
    write("a", "\xC1\xC2");
    write("b", "xy");
    // Both files are two bytes long and now have the same time, so size and time cannot tell them
    // apart. Taking them for one file would be wrong.
    fs::last_write_time(dir_ / "b", fs::last_write_time(dir_ / "a"));
    EXPECT_EQ(run("-s " + mode + " a b").code, 0) << mode;
    EXPECT_EQ(read("b"), run("-s " + mode + " a").out) << mode;
    EXPECT_EQ(read("a"), "\xC1\xC2") << mode;
  }
}

TEST_F(cli, standard_output_that_is_the_input_is_refused) {
  const std::string text = recoded(russian_cp866, cp866_index, cp1251_index);
  const std::string refused =
      "Стандартный вывод - это сам входной файл; чтобы перекодировать файл\n"
      "на месте, укажите его дважды: encsniff [ключи] ФАЙЛ ФАЙЛ\n";
  write("A.TXT", text);
  // The four cases cross a named with a redirected input, and a guessed with a forced encoding.
  for (const auto& [arguments, input] : {std::pair{"+w -k A.TXT", "/dev/null"}, {"-k A.TXT", "/dev/null"},
                                         {"-k", "A.TXT"}, {"+w -k", "A.TXT"}}) {
    // The output is opened for appending because a plain > would make the shell empty the file
    // before the program starts, leaving nothing to compare.
    const outcome result = run(std::string("-s ") + arguments, input, "", ">>A.TXT");
    EXPECT_EQ(result.code, 1) << arguments;
    EXPECT_EQ(result.err, refused) << arguments;
    EXPECT_EQ(read("A.TXT"), text) << arguments;
  }
}

// A name the user did not make a plain file is never written through, nor
// moved: the run ends as when the output cannot be opened.
TEST_F(cli, what_is_planted_at_the_output_name_is_refused) {
  fs::create_directory(dir_ / "o");
  write("o/OTHER.DOC", "other");
  write("A.TXT", russian_cp866);
  fs::create_symlink("../o/OTHER.DOC", dir_ / "link");
  // The target does not exist, and a check below makes sure that the program did not create it
  // through the link.
  fs::create_symlink("o/nothing", dir_ / "dangling");
  fs::create_directory(dir_ / "folder");
  // Opening a pipe for writing waits for a reader, and there is none here, so a program that
  // simply opened it would hang.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const struct {
    std::string name, reason;
  } planted[] = {
      {"link", "Not a regular file"},
      {"dangling", "Not a regular file"},
      {"folder", "Is a directory"},
      {"fifo", "Not a regular file"},
  };
  for (const std::string mode : {"+a -k", "-k"}) {
    for (const auto& p : planted) {
      const outcome result = run("-s " + mode + " A.TXT " + p.name);
      EXPECT_EQ(result.code, 1) << mode << " " << p.name;
      EXPECT_EQ(result.err, "encsniff: " + p.name + ": " + p.reason + "\nНе могу открыть выходной файл " + p.name + "\n")
          << mode << " " << p.name;
    }
  }
  EXPECT_EQ(read("o/OTHER.DOC"), "other");
  EXPECT_EQ(read("A.TXT"), russian_cp866);
  EXPECT_FALSE(fs::exists(dir_ / "o/nothing"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  // Six entries at the top level: o, A.TXT, the two links, the folder and the pipe. The count does
  // not descend into directories, so OTHER.DOC is not in it.
  EXPECT_EQ(files_here(), 6u);
}

TEST_F(cli, failures_name_the_file_and_the_reason_and_lose_nothing) {
  write("in", russian_cp866);
  write("out", "old");
  struct example {
    std::string arguments, prefix;
    std::string message;
  };
  // The row with TMPDIR rewrites a file in place with a guessed encoding, which needs a temporary
  // file. The two rows for nodir cover a guessed and a forced input encoding, which must fail with
  // the same message.
  const example examples[] = {
      {"missing out", "", "encsniff: missing: No such file or directory\nНе могу открыть входной файл missing\n"},
      {". out", "", "encsniff: .: Is a directory\nНе могу открыть входной файл .\n"},
      {"-w in in", "TMPDIR=/nonexistent",
       "encsniff: /nonexistent: No such file or directory\n"
       "Не могу создать временный файл. Нет места на диске?\n"},
      {"in nodir/out", "", "encsniff: nodir/out: No such file or directory\nНе могу открыть выходной файл nodir/out\n"},
      {"+a in nodir/out", "",
       "encsniff: nodir/out: No such file or directory\nНе могу открыть выходной файл nodir/out\n"},
  };
  for (const example& e : examples) {
    // -s drops the encoding messages, so the error stream can be compared whole.
    const outcome result = run("-s " + e.arguments, "/dev/null", e.prefix);
    EXPECT_EQ(result.code, 1) << e.arguments;
    EXPECT_EQ(result.err, e.message) << e.arguments;
    // Both files are checked after every row, so a failed run may neither empty the output nor
    // touch the input.
    EXPECT_EQ(read("out"), "old") << e.arguments;
    EXPECT_EQ(read("in"), russian_cp866) << e.arguments;
  }
  // A guess from a file that is not its output needs no temporary file.
  EXPECT_EQ(run("-s in out", "/dev/null", "TMPDIR=/nonexistent").code, 0);
}

TEST_F(cli, a_full_disk_is_a_failed_write_of_the_file_it_happened_to) {
  std::string big;
  while (big.size() < 8192) big += russian_cp866;
  write("in", big);
  write("out", "old");
  const std::string full_device =
      "encsniff: /dev/full: No space left on device\nНе могу писать в выходной файл /dev/full\n";
  // Every write to /dev/full fails for lack of space. The message speaks of writing, not opening,
  // so this device gets past the check that turns away pipes and folders.
  for (const std::string arguments : {"-s in /dev/full", "-s +a in /dev/full"}) {
    const outcome result = run(arguments);
    EXPECT_EQ(result.code, 1) << arguments;
    EXPECT_EQ(result.err, full_device) << arguments;
  }
  // Here the shell opened the device, so the program has no file name to report and calls the
  // output stdout.
  const outcome piped = run("-s -p", "in", "", ">/dev/full");
  EXPECT_EQ(piped.code, 1);
  EXPECT_EQ(piped.err, "encsniff: stdout: No space left on device\nНе могу писать в выходной файл stdout\n");
  // Writes beyond 512 bytes fail as they would on a full disk.
  const std::string small_disk = "trap '' XFSZ; ulimit -f 1;";
  const std::string too_large = ": File too large\n";
  // The failing file depends on the mode: a guess written over its own input fails at the
  // temporary file in /tmp, while a forced encoding fails at the output itself.
  const struct {
    std::string arguments, message;
  } examples[] = {
      {"-s in out", "encsniff: out" + too_large + "Не могу писать в выходной файл out\n"},
      {"-s -w in in", "encsniff: /tmp" + too_large + "Не могу писать во временный файл. Диск полон?\n"},
      {"-s +a -w in in", "encsniff: in" + too_large + "Не могу писать в выходной файл in\n"},
  };
  for (const auto& e : examples) {
    const outcome result = run(e.arguments, "/dev/null", "TMPDIR=/tmp " + small_disk);
    EXPECT_EQ(result.code, 1) << e.arguments;
    EXPECT_EQ(result.err, e.message) << e.arguments;
    // However the write failed, the input is whole, the old output is still there, and no partly
    // written file is left beside them.
    EXPECT_EQ(read("in"), big) << e.arguments;
    EXPECT_EQ(read("out"), "old") << e.arguments;
    EXPECT_EQ(files_here(), 2u) << e.arguments;
  }
}

}  // namespace
}  // namespace encsniff
