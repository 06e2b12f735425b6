/*
 * Runs whole conversions on a LETTER.TXT in a scratch directory and compares the bytes left on
 * disk. `converted` is the common path: it places the source, sets the direction in the shared
 * program state, runs one converter through a plain function pointer and reads the result back.
 * The other tests look at the progress bar and at a write that fails midway.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "platform/runtime/runtime_stop.h"
#include "reformatter/core/iso_converter.h"
#include "reformatter/core/jobs_test_support.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/win_converter.h"

namespace reformatter {
namespace {

// Gives each converter type the same void() signature, so that cases can hold it as a pointer. The
// job is destroyed before this returns, so callers look at the files only after its destructor has
// run.
template <class Job>
void convert() {
  Job job{text_job::init};
  job.convert_file();
}

struct conversion_case {
  const char* what;
  void (*run)();
  bool normal_mode;
  std::string source;
  std::string target;
};

class convert_file_test : public ::testing::Test {
 protected:
  // The direction and the write fault outlive a test, so both are reset here, even after a test
  // that stopped early.
  void TearDown() override {
    dos::fault::clear();
    state().normal_mode = true;
  }

  std::string converted(void (*run)(), bool normal_mode, std::string_view source) {
    dir.work_on("LETTER.TXT", source);
    state().normal_mode = normal_mode;
    run();
    // The backup must hold the source byte for byte, including anything after a Ctrl-Z that the
    // converted text drops.
    EXPECT_EQ(dir.read("LETTER.BAK"), source);
    return dir.read("LETTER.TXT");
  }

  scratch_directory dir;
};

TEST_F(convert_file_test, maps_every_byte_in_the_direction_of_the_menu_page) {
  // In the long Ctrl-Z case the mark follows 150000 letters, which puts it in the third block when
  // the source is read 65536 bytes at a time.
  const conversion_case cases[] = {
      {"KOI8-R letters", convert<koi_converter>, true, "\xE1\xE2\xF7\xC1\xC2\xD7\r\n", "\x80\x81\x82\xA0\xA1\xA2\r\n"},
      {"Yo to KOI8-R", convert<koi_converter>, false, std::string("Ёлка ёж"_cp866), "\x82\xCC\xCB\xC1 \x84\xD6"},
      {"Yo to ISO", convert<iso_converter>, false, std::string("Ёё"_cp866), "\x82\x84"},
      {"Yo to Windows", convert<win_converter>, false, std::string("Ёё"_cp866), "\x82\x84"},
      {"Yo from Windows", convert<win_converter>, true, "\x82\x84", std::string("Ёё"_cp866)},
      {"hyphens to Windows dashes", convert<win_converter>, false, std::string("пере-\r\nнос"_cp866),
       "\xEF\xE5\xF0\xE5\x97\r\n\xED\xEE\xF1"},
      {"dashes and guillemets from Windows", convert<win_converter>, true, "\xAB\xC0\xBB \x97 a-b",
       std::string("\"А\" - a-b"_cp866)},
      {"box drawing passes to ISO", convert<iso_converter>, false, "\xB0\xC4\xDB", "\xB0\xC4\xDB"},
      {"and comes back from ISO as letters", convert<iso_converter>, true, "\xB0", std::string("А"_cp866)},
      {"a lone line feed and a tab are ordinary bytes", convert<koi_converter>, true, "a\n\tb\r", "a\n\tb\r"},
      {"Ctrl-Z ends the source", convert<win_converter>, true, "\xC0\xC1\x1A\xC2\xC3", "\x80\x81"},
      {"a Ctrl-Z far into the source", convert<koi_converter>, true, std::string(150000, '\xC1') + "\x1A\xC1",
       std::string(150000, '\xA0')},
      {"an empty file", convert<iso_converter>, true, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.run, c.normal_mode, c.source), c.target) << c.what;
}

TEST_F(convert_file_test, a_russian_text_survives_the_round_trip) {
  // Holds only characters that survive both ways: a hyphen goes to Windows as 0x97 and returns as
  // a hyphen. Box drawing would not do, since 0xB0 comes back from ISO as a letter.
  const std::string text(
      "Съешь же ещё этих мягких французских булок, да выпей чаю!\r\n"
      "ЪЫЬЭЮЯ Ё 1995 г. - \"ура\"\r\n"_cp866);
  for (auto run : {convert<iso_converter>, convert<win_converter>, convert<koi_converter>}) {
    const std::string foreign = converted(run, false, text);
    // Without this, a converter that changed nothing in either direction would pass the round
    // trip.
    EXPECT_NE(foreign, text);
    EXPECT_EQ(converted(run, true, foreign), text);
  }
}

TEST_F(convert_file_test, fills_the_progress_bar_by_the_end) {
  const recorded_display display;
  converted(convert<koi_converter>, true, std::string(150000, 'x'));
  EXPECT_EQ(display.bar, "." + std::string(77, '#') + "..");
}

TEST_F(convert_file_test, a_full_disk_leaves_the_original_under_its_own_name) {
  const std::string original(200000, '\xC0');
  dir.work_on("LETTER.TXT", original);
  // The limit must stay below the 200000 bytes of output, or the conversion would finish and reach
  // FAIL.
  dos::fault::fail_writes_after(70000);
  try {
    convert<win_converter>();
    FAIL() << "the conversion reported success";
  } catch (const platform::runtime_error_exit& stop) {
    EXPECT_EQ(stop.code, dos::error::disk_write);
  }
  // Lifted before the file is read back; TearDown repeats it for the case where FAIL has already
  // left the test.
  dos::fault::clear();
  EXPECT_EQ(dir.read("LETTER.TXT"), original);
}

}  // namespace
}  // namespace reformatter
