// The batch form against the menu: every text operation leaves the same
// files as Enter on its menu item, and a file that cannot be done is
// reported, left as it was, and does not stop the others.
#include "reformatter/app/internal/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/names.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "reformatter/app/qax_text.h"
#include "reformatter/app/qax_text_command.h"
#include "reformatter/core/text_operations.h"
#include "reformatter/screens/file_dialog.h"
#include "tests/support/folder_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/screen_cells.h"

namespace reformatter {
namespace {

namespace fs = std::filesystem;
using platform::key_script;
using test_support::folder_contents;

// Every operation leaves its own mark on it: a line too long to keep, a
// hyphenated word, markup, single and double empty lines, KOI8-R and
// Windows-1251 bytes, a capital Н; long enough to be cut into parts.
std::string letter() {
  // The escaped bytes stay outside the _cp866 literals, which convert their text, and so reach the
  // file unchanged.
  const std::string paragraph = std::string(
      "Начало письма: эта строка нарочно сделана длинной, чтобы ее пришлось разбить на части.\r\n"
      "Вторая строка с перено-\r\n"
      "сом и <b>разметкой</b> &amp; - Новости."_cp866) +
                                "\xF0\xD2\xC9 \xCF\xF0\xE8\r\n" +
                                std::string(
      "\r\n"
      "\r\n"
      "  Новый абзац после двух пустых строк.\r\n"
      "\r\n"_cp866);
  // Only whole paragraphs are added, so the text is at least 25000 bytes long, by less than one
  // paragraph over, and ends with a line end.
  std::string text;
  while (text.size() < 25000) text += paragraph;
  return text;
}

class qax_text_batch : public ::testing::Test {
 protected:
  // The directory is made current, so the relative names in the tests are found in it. The blanks
  // and Cyrillic letters in its name put every test under such a path.
  test_support::scratch_directory dir_{"qax batch Письма ", test_support::scratch_directory::current::entered};
};

// The menu opens on page A, position 1, so page B takes F2 first and position n takes n - 1 steps
// down: B3 is F2, Down, Down, Enter. The closing Escape leaves the menu once the operation is
// done.
key_script keys_for(const text_operation& operation) {
  key_script keys;
  if (!operation.page_a) keys.extended(keyboard::scan::f2);
  for (int i = 1; i < operation.position; ++i) keys.extended(keyboard::scan::down);
  return keys.enter().escape();
}

TEST_F(qax_text_batch, every_operation_leaves_the_files_of_its_menu_item) {
  const std::string text = letter();
  for (const auto& operation : text_operations()) {
    SCOPED_TRACE(code_of(operation));
    const fs::path screen = dir_.host("screen " + code_of(operation));
    const fs::path batch = dir_.host("batch " + code_of(operation));
    fs::create_directory(screen);
    fs::create_directory(batch);
    test_support::write_bytes(screen / "Письмо.txt", text);
    test_support::write_bytes(batch / "Письмо.txt", text);

    fs::current_path(screen);
    platform::use_headless(keys_for(operation));
    ASSERT_EQ(platform::run_program([] { return run_qax_text({dos::from_host_argument("Письмо.txt")}); }), 0);
    fs::current_path(dir_.path());

    ASSERT_EQ(run_batch(operation, {batch.filename().string() + "/Письмо.txt"}), 0);
    const auto made = folder_contents(batch);
    test_support::expect_same_files(made, folder_contents(screen));
    const bool slices = operation.page_a && operation.position == 10;
    EXPECT_TRUE(made.at(slices ? "Письмо.002" : "Письмо.txt") != text) << "the operation did something";
  }
  EXPECT_EQ(fs::current_path(), dir_.path());
}

// A shared name answers for its page A position; a position that runs
// nothing is listed apart and answers to nothing.
TEST_F(qax_text_batch, the_listing_gives_every_position_with_the_name_it_answers_to) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run_qax_text_command({"-o", "help"}), 0);
  const std::string listing = ::testing::internal::GetCapturedStdout();
  for (const char* line : {"\n  A1  split           ", "\n  A10 slice           ", "\n  B3  (A5)            ",
                           "\n  B10 golded          "})
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  for (const auto& idle : idle_positions())
    EXPECT_NE(listing.find("\n  " + code_of(idle) + " is no text operation.\n"), std::string::npos);
  EXPECT_EQ(static_cast<std::size_t>(std::count(listing.begin(), listing.end(), '\n')),
            1 + text_operations().size() + idle_positions().size());

  EXPECT_EQ(code_of(*find_operation("collapse-empty")), "A5");
  EXPECT_EQ(code_of(*find_operation("b10")), "B10");
  EXPECT_EQ(find_operation("B9"), nullptr);
}

// What a folder holds that `before` did not: the files an operation wrote.
std::vector<std::string> new_names(const fs::path& folder, const std::map<std::string, std::string>& before) {
  std::vector<std::string> made;
  for (const auto& [name, bytes] : folder_contents(folder))
    if (!before.contains(name)) made.push_back(name);
  return made;
}

// A long-named letter keeps the backup name it has alone when other names,
// thousands of them or of the same stem, are in its folder (a later run
// of a separate process sees the folder as a copy of it would): each folder
// here is one such folder, done once. The open-file dialog then offers the
// letter and its backup under the names the batch form gave them.
TEST_F(qax_text_batch, a_long_named_letters_backup_keeps_its_name_whatever_other_names_its_folder_holds) {
  const std::string name = "Письмо Ивану Петровичу.txt";
  std::vector<std::string> thousands;
  for (int i = 0; i < 3'000; ++i) thousands.push_back("я" + std::to_string(i) + ".txt");
  const std::vector<std::string> cases[] = {
      {},
      {"Письмо Анне.txt", "Письмо Ивану Петровичу 2.txt", "письмо ивану петровичу.txt"},
      {"ПИСЬМО.BAK", "Письмо.txt"},
      thousands,
  };
  std::string alone_backup;
  int n = 0;
  for (const auto& others : cases) {
    const fs::path folder = dir_.host("folder " + std::to_string(n++));
    fs::create_directory(folder);
    for (const auto& other : others) test_support::write_bytes(folder / other, "other");
    test_support::write_bytes(folder / name, letter());
    const auto before = folder_contents(folder);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_qax_text_command({"-o", "reflow", folder.filename().string() + "/" + name}), 0);
    ::testing::internal::GetCapturedStderr();
    const auto made = new_names(folder, before);
    ASSERT_EQ(made.size(), 1u) << "the backup alone";
    if (alone_backup.empty()) alone_backup = made[0];
    EXPECT_EQ(made[0], alone_backup) << others.size() << " other names";
    EXPECT_EQ(test_support::read_bytes(folder / made[0]), letter());
  }

  // The dialog over the last folder: the names sort before the thousands.
  const std::string letter_name = dos::from_host_argument(dir_.host("folder 3/" + name).string());
  const std::string backup_name = dos::from_host_argument(dir_.host("folder 3/" + alone_backup).string());
  ASSERT_EQ(dos::change_dir(dos::from_host_argument(dir_.host("folder 3").string())), dos::error::none);
  platform::use_headless();
  picked_file_record picked;
  EXPECT_THROW(choose_file(picked), platform::script_exhausted);
  fs::current_path(dir_.path());
  std::vector<std::string> offered;
  for (int row = 8; row <= 19; ++row) offered.push_back(test_support::cell_bytes(19, row, 12));
  const auto cell = [](const std::string& path) {
    std::string dos_name = path.substr(path.rfind('\\') + 1);
    const auto dot = dos_name.find('.');
    std::string base = dos_name.substr(0, dot);
    base.resize(9, ' ');
    std::string shown = base + dos_name.substr(dot + 1);
    shown.resize(12, ' ');
    return shown;
  };
  EXPECT_NE(std::find(offered.begin(), offered.end(), cell(letter_name)), offered.end())
      << cp866::to_utf8(cell(letter_name));
  EXPECT_NE(std::find(offered.begin(), offered.end(), cell(backup_name)), offered.end())
      << cp866::to_utf8(cell(backup_name));
}

TEST_F(qax_text_batch, a_file_that_cannot_be_done_is_reported_left_as_it_was_and_the_others_go_on) {
  const std::string text(std::string("Строка с перено-\r\nсом.\r\n"_cp866));
  for (const char* name : {"first.txt", "read-only.txt", "-dash.txt", "last.txt", "target.txt"})
    dir_.write(name, text);
  fs::permissions(dir_.host("read-only.txt"), fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory(dir_.host("folder"));
  fs::create_symlink("target.txt", dir_.host("link.txt"));
  fs::create_symlink("gone.txt", dir_.host("dangling.txt"));

  // Without "--" a name starting with "-" is a switch, and nothing is done.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_qax_text_command({"-o", "reflow", "first.txt", "-dash.txt"}), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown switch -dash.txt"), std::string::npos);
  EXPECT_EQ(dir_.read("first.txt"), text);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_qax_text_command({"-o", "A2", "first.txt", "missing.txt", "folder", "read-only.txt", "link.txt",
                                  "dangling.txt", "--", "-dash.txt", "last.txt"}),
            1);
  const std::string reports = ::testing::internal::GetCapturedStderr();
  for (const char* line : {"first.txt: reflow (A2): ", "missing.txt: not done: file not found",
                           "folder: not done: is a directory", "read-only.txt: not done: is read-only",
                           "link.txt: reflow (A2): ", "dangling.txt: not done: ", "-dash.txt: reflow (A2): ",
                           "last.txt: reflow (A2): "})
    EXPECT_NE(reports.find(std::string("QAX_TEXT: ") + line), std::string::npos) << line;

  const std::string reflowed = dir_.read("first.txt");
  EXPECT_NE(reflowed, text);
  EXPECT_EQ(dir_.read("last.txt"), reflowed);
  EXPECT_EQ(dir_.read("target.txt"), reflowed) << "the file behind the link";
  EXPECT_TRUE(fs::is_symlink(dir_.host("link.txt")));
  EXPECT_EQ(dir_.read("read-only.txt"), text);
  EXPECT_EQ(dir_.read("-dash.txt"), reflowed) << "named after --";
  EXPECT_FALSE(dir_.exists("read-only.BAK"));
  EXPECT_FALSE(dir_.exists("missing.txt"));
  EXPECT_FALSE(fs::exists(dir_.host("gone.txt")));
}

TEST_F(qax_text_batch, a_full_disk_leaves_the_file_as_it_was) {
  const std::string text = letter();
  dir_.write("letter.txt", text);
  dos::fault::fail_writes_after(4000);
  ::testing::internal::CaptureStderr();
  const int code = run_batch(*find_operation("split"), {"letter.txt"});
  dos::fault::clear();
  EXPECT_EQ(code, 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                "letter.txt: not done, the file is as it was: DOS error 101 (disk write error"),
            std::string::npos);
  test_support::expect_same_files(folder_contents(dir_.path()), {{"letter.txt", text}});
}

// The six code-page conversions would garble a UTF-8 text: it is refused
// in the menu (a box, then the menu again) and in the batch form (a report
// line, exit 1), and neither the text nor its old backup is touched; the
// switch makes the same text a CP866 one that they do convert.
TEST_F(qax_text_batch, code_page_conversions_refuse_a_utf8_text) {
  const std::string text = "Ёлка «в лесу» — и текст.\n", old_backup = "the backup of the run before\n";
  for (const char* code : {"A6", "A7", "A8", "B6", "B7", "B8"}) {
    SCOPED_TRACE(code);
    const text_operation& operation = *find_operation(code);
    dir_.write("text.txt", text);
    dir_.write("text.BAK", old_backup);
    const auto before = folder_contents(dir_.path());

    platform::use_headless(keys_for(operation).escape());
    ASSERT_EQ(platform::run_program([] { return run_qax_text({"text.txt"}); }), 0);
    test_support::expect_same_files(folder_contents(dir_.path()), before);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_qax_text_command({"-o", code, "text.txt"}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("text.txt: " + std::string(operation.name) + " (" + code +
                                                            "): not done: the text is UTF-8"),
              std::string::npos);
    test_support::expect_same_files(folder_contents(dir_.path()), before);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_qax_text_command({"--encoding", "cp866", "-o", code, "text.txt"}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(": CP866, LF: "), std::string::npos);
    EXPECT_EQ(dir_.read("text.BAK"), text);
  }
}

TEST_F(qax_text_batch, the_report_names_the_kind_of_text) {
  dir_.write("unix.txt", "Строка с перено-\nсом.\n");
  dir_.write("dos.txt", "\x91\xE2\xE0\xAE\xAA\xA0\r\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_qax_text_command({"-o", "reflow", "unix.txt", "dos.txt"}), 0);
  const std::string reports = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(reports.find("unix.txt: reflow (A2): UTF-8, LF: "), std::string::npos) << reports;
  EXPECT_NE(reports.find("dos.txt: reflow (A2): CP866, CR LF: "), std::string::npos) << reports;
  EXPECT_EQ(dir_.read("unix.txt"), " Строка с переносом.\n");
}

}  // namespace
}  // namespace reformatter
