// The batch form against the menus: every code mode and every correction
// leaves the same files as the run item after the menus were set up by
// keys, and a file that cannot be done is reported, left as it was, and
// does not stop the others.
#include "recoder/app/internal/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "recoder/app/internal/batch_jobs.h"
#include "recoder/app/recoder_command.h"
#include "recoder/app/recoder_program.h"
#include "recoder/core/code_modes.h"
#include "recoder/file_manager/call_state.h"
#include "recoder/file_manager/directory_reading.h"
#include "recoder/file_manager/panel_entry.h"
#include "recoder/file_manager/shared_state.h"
#include "tests/support/folder_contents.h"

namespace recoder {
namespace {

namespace fs = std::filesystem;
namespace scan = keyboard::scan;
using platform::key_script;
using test_support::expect_same_files;
using test_support::folder_contents;

// Something for every mode and correction to change: KOI8-R and
// Windows-1251 letters, DOS and UNIX line ends and a lone CR, "=hh"
// escapes, leading, trailing, double and triple blanks, tabs, hyphens at
// both kinds of line end; longer than the text slot's buffer.
std::string letter() {
  const std::string paragraph =
      "\xF0\xD2\xC9\xD7\xC5\xD4  \xCD\xC9\xD2 \r\n"
      "\tline=C0=E1 and ==41 with   three-\r\n"
      "word and par-\n"
      "ted   text \n"
      " indented\r\rend\r\n"
      "\r\n"
      "\xC0\xE1\x80\xA8\xB8\xFF\r\n";
  std::string text;
  while (text.size() < 30000) text += paragraph;
  return text;
}

const std::string user_table_text = "240-65 # KOI8-R P to A\n$D2-'B'\n";

class recoder_batch : public dos_dir {
 protected:
  // A folder with the letter, a user table and the viewer (so that the
  // screen's viewer search asks nothing), as both forms start from.
  fs::path folder(const std::string& name) {
    const fs::path made = host(name);
    fs::create_directory(made);
    test_support::write_bytes(made / "Письмо.txt", text_);
    test_support::write_bytes(made / "A.TBL", user_table_text);
    test_support::write_bytes(made / "WPVIEW.EXE", "#!/bin/sh\n");
    fs::permissions(made / "WPVIEW.EXE", fs::perms::owner_exec, fs::perm_options::add);
    return made;
  }

  void run_screen(const fs::path& where, key_script keys) {
    fs::current_path(where);
    platform::use_headless(std::move(keys));
    const int code = platform::run_program([] { return run_recoder({dos::from_host_argument("Письмо.txt")}); });
    fs::current_path(host(""));
    EXPECT_EQ(code, 0);
  }

  // Both forms from the same start; the batch form must leave the same files.
  void expect_same_as_screen(const std::string& what, const batch_request& request, key_script keys) {
    SCOPED_TRACE(what);
    const fs::path screen = folder("screen " + what), batch = folder("batch " + what);
    run_screen(screen, std::move(keys));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_batch(request, {batch.filename().string() + "/Письмо.txt"}), 0);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("/Письмо.txt: " + std::string(request.job.name)), std::string::npos) << report;
    const auto made = folder_contents(batch);
    expect_same_files(made, folder_contents(screen));
    // The output beside the text, or the corrected text and its .sav.
    EXPECT_EQ(made.size(), 4u);
    const std::string changed = request.what == batch_request::kind::recode
                                    ? "Письмо" + std::string(mode_info(request.job.number).out_ext)
                                    : "Письмо.txt";
    EXPECT_TRUE(made.contains(changed) && made.at(changed) != text_) << changed << " was written anew";
  }

  const std::string text_ = letter();
};

TEST_F(recoder_batch, every_code_mode_writes_what_the_run_item_writes) {
  for (const auto& job : code_mode_jobs()) {
    key_script keys;
    // The program comes up with the code-mode menu open on mode 1.
    if (job.number == user_mode) {
      // To the run item, F9, the table picked below "..", the done box.
      keys.extended(scan::left).extended(scan::f9).extended(scan::down).enter().key(' ');
      keys.extended(scan::right);  // the code-mode menu again
    }
    for (int m = 1; m < job.number; ++m) keys.extended(scan::down);
    keys.enter().extended(scan::left).enter().key(' ').escape();
    batch_request request{batch_request::kind::recode, job, {}};
    if (job.number == user_mode) request.user_table = "batch " + std::string(job.name) + "/A.TBL";
    expect_same_as_screen(std::string(job.name), request, std::move(keys));
  }
}

TEST_F(recoder_batch, every_correction_writes_what_the_run_item_writes) {
  for (const auto& job : correction_jobs()) {
    // To the run item, on to the editorial menu, the correction, then the
    // run item and the result box.
    key_script keys;
    keys.extended(scan::left).extended(scan::left);
    for (int op = 1; op < job.number; ++op) keys.extended(scan::down);
    keys.enter().extended(scan::right).enter().key(' ').escape();
    expect_same_as_screen(std::string(job.name), {batch_request::kind::correct, job, {}}, std::move(keys));
  }
}

// Mode 1 recodes nothing and is not offered; the user's mode is the one
// that needs -t.
TEST_F(recoder_batch, the_listings_number_the_jobs_as_the_menus_do) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run_recoder_command({"-m", "help"}), 0);
  EXPECT_EQ(run_recoder_command({"-e", "help"}), 0);
  const std::string listing = ::testing::internal::GetCapturedStdout();
  for (const char* line : {"\n    2  dos-to-koi        Alt =-> Koi\n", "\n   12  user              (F9) UserCode\n",
                           "\n    1  indent-space      ", "\n   10  dehyphen          "})
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  EXPECT_EQ(listing.find("\n    1  ", 0), listing.find("\n    1  indent-space"));

  EXPECT_EQ(find_job(code_mode_jobs(), "1"), nullptr);
  EXPECT_EQ(find_job(code_mode_jobs(), "USER")->number, user_mode);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_recoder_command({"-m", "12", "first.txt"}), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("-m user needs -t TABLE"), std::string::npos);
}

// A long-named letter among thousands of entries: its output is written
// beside it under the letter's alias, the one it has in every process
// whatever else the folder holds, and the file manager, listing the folder
// afterwards, shows the letter and its output under those names.
TEST_F(recoder_batch, a_long_named_letter_in_a_large_folder_is_recoded_under_the_names_the_file_manager_shows) {
  const fs::path where = host("large");
  fs::create_directory(where);
  for (int i = 0; i < 3'000; ++i) test_support::write_bytes(where / ("письмо номер " + std::to_string(i) + ".txt"), "");
  const std::string letter = "Письмо Ивану Петровичу.txt";
  test_support::write_bytes(where / letter, text_);
  const batch_job& job = *find_job(code_mode_jobs(), "koi-to-dos");

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_batch({batch_request::kind::recode, job, {}}, {"large/" + letter}), 0);
  ::testing::internal::GetCapturedStderr();
  const std::string alias = alias_of(letter);
  const std::string output = alias.substr(0, alias.find('.')) + std::string(mode_info(job.number).out_ext);
  EXPECT_TRUE(fs::is_regular_file(where / cp866::to_utf8(output))) << cp866::to_utf8(output);

  fs::current_path(where);
  platform::use_headless();
  file_manager::reset_file_manager();
  file_manager::call_state call;
  ASSERT_EQ(file_manager::read_directory(call), 0);
  fs::current_path(host(""));
  const auto shown = [&](const std::string& dos_name) {
    const std::string form = file_manager::display_form(dos::names::lower(dos_name));
    return std::count_if(call.entries.begin(), call.entries.end(),
                         [&](const auto& e) { return file_manager::shows(e.display, form); });
  };
  EXPECT_EQ(shown(alias), 1);
  EXPECT_EQ(shown(output), 1);
  EXPECT_EQ(call.entries.size(), 3'000u + 3u) << "the parent cell, the letter, its output";
}

TEST_F(recoder_batch, a_file_that_cannot_be_done_is_reported_left_as_it_was_and_the_others_go_on) {
  const std::string text = "a line \r\nanother \r\n";
  for (const char* name : {"first.txt", "read-only.txt", "-dash.txt", "last.txt", "target.txt"}) put(name, text);
  fs::permissions(host("read-only.txt"), fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory(host("folder"));
  fs::create_symlink("target.txt", host("link.txt"));
  fs::create_symlink("gone.txt", host("dangling.txt"));

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_recoder_command({"-e", "trim-space", "first.txt", "-dash.txt"}), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown switch -dash.txt"), std::string::npos);
  EXPECT_EQ(contents("first.txt"), text);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_recoder_command({"-e", "5", "first.txt", "missing.txt", "folder", "read-only.txt", "link.txt",
                                 "dangling.txt", "--", "-dash.txt", "last.txt"}),
            1);
  const std::string reports = ::testing::internal::GetCapturedStderr();
  for (const char* line : {"first.txt: trim-space (5): fixes 2, ", "missing.txt: not done: file not found",
                           "folder: not done: is a directory", "read-only.txt: not done: cannot write",
                           "link.txt: trim-space (5): fixes 2", "dangling.txt: not done: ",
                           "-dash.txt: trim-space (5): fixes 2", "last.txt: trim-space (5): fixes 2"})
    EXPECT_NE(reports.find(std::string("recoder: ") + line), std::string::npos) << line << "\n" << reports;

  const std::string corrected = "a line\r\nanother\r\n";
  for (const char* name : {"first.txt", "last.txt", "target.txt", "-dash.txt"}) {
    EXPECT_EQ(contents(name), corrected) << name;
  }
  EXPECT_EQ(contents("first.sav"), text);
  EXPECT_TRUE(fs::is_symlink(host("link.txt")));
  EXPECT_EQ(contents("read-only.txt"), text);
  EXPECT_FALSE(exists("read-only.sav"));
  EXPECT_FALSE(exists("read-only.777"));
  EXPECT_FALSE(exists("missing.k_a"));
}

TEST_F(recoder_batch, a_full_disk_leaves_the_text_as_it_was) {
  const std::string text = letter();
  for (const auto& [what, job] : {std::pair{batch_request::kind::recode, *find_job(code_mode_jobs(), "koi-to-dos")},
                                  std::pair{batch_request::kind::correct, *find_job(correction_jobs(), "glue")}}) {
    SCOPED_TRACE(job.name);
    fs::remove_all(host("full"));
    fs::create_directory(host("full"));
    put("full/letter.txt", text);
    dos::fault::fail_writes_after(15000);
    ::testing::internal::CaptureStderr();
    const int code = run_batch({what, job, {}}, {"full/letter.txt"});
    dos::fault::clear();
    EXPECT_EQ(code, 1);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("full/letter.txt: not done: DOS error 101 (disk write error"), std::string::npos) << report;
    EXPECT_TRUE(contents("full/letter.txt") == text);
    EXPECT_FALSE(exists("full/letter.sav"));
  }
}

}  // namespace
}  // namespace recoder
