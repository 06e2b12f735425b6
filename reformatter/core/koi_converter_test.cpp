/*
 * Checks the transliteration twice: letter by letter through latin_for, then as a whole job that
 * rewrites a file in a fresh directory and leaves a backup.
 */
#include "reformatter/core/koi_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/cp866.h"
#include "reformatter/core/jobs_test_support.h"

namespace reformatter {
namespace {

std::string latin(std::string_view cp866_text) {
  std::string out;
  for (const char c : cp866_text) out += koi_converter::latin_for(c);
  return out;
}

// The two alphabet rows catch a shifted table entry, and the last three rows hold bytes that must
// come out unchanged, frames and the Ukrainian letters among them.
TEST(latin_for, spells_every_letter_and_leaves_all_else) {
  const struct {
    std::string_view text, latin;
  } cases[] = {
      {"Щука"_cp866, "SCHuka"},
      {"Съешь"_cp866, "S'esh'"},
      {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp866, "ABVGDEZHZIJKLMNOPRSTUFHTSCHSHSCH'Y'EYUYA"},
      {"абвгдежзийклмнопрстуфхцчшщъыьэюя"_cp866, "abvgdezhzijklmnoprstufhtschshsch'y'eyuya"},
      {"Ёж ёлка"_cp866, "Ezh elka"},
      {"Latin 09 .,;-\"\r\n\t"_cp866, "Latin 09 .,;-\"\r\n\t"},
      {"░│╔═╬█▀"_cp866, "░│╔═╬█▀"_cp866},
      {"Єє°√№¤■"_cp866, "Єє°√№¤■"_cp866},
  };
  for (const auto& c : cases) EXPECT_EQ(latin(c.text), c.latin) << cp866::to_utf8(c.text);
}

TEST(transliterate, rewrites_the_file_up_to_ctrl_z) {
  scratch_directory dir;
  const std::string text("Привет, мир!\r\nЩи да каша\x1A" "хвост"_cp866);
  dir.work_on("NOTE.TXT", text);
  {
    // The inner scope destroys the job before the files are read back.
    koi_converter job{text_job::init};
    job.transliterate();
  }
  // The Ctrl-Z and what follows it are gone from the result, and no line end is added; the backup
  // still holds every byte.
  EXPECT_EQ(dir.read("NOTE.TXT"), "Privet, mir!\r\nSCHi da kasha");
  EXPECT_EQ(dir.read("NOTE.BAK"), text);
}

}  // namespace
}  // namespace reformatter
