/*
 * These tests drive a message catalogue through its two stages: the alphabet check settles the
 * encoding the texts are stored in, and later calls show texts through a table built from that
 * result to CP866. Recoded copies of the reference alphabet imitate sources that were converted as
 * a whole. The formatter is tested apart from the catalogue, and a death test covers the check on
 * ids.
 */
#include "encsniff/internal/messages.h"

#include <gtest/gtest.h>

#include "encsniff/internal/koi8r.h"
#include "platform/runtime/cp866.h"

namespace encsniff {
namespace {

std::string recoded(std::string_view text, int from, int to) {
  const recode_table table = make_table(from, to);
  std::string out(text);
  for (char& byte : out) byte = static_cast<char>(table[static_cast<std::uint8_t>(byte)]);
  return out;
}

TEST(messages, shipped_texts_are_found_to_be_koi8r_and_shown_in_cp866) {
  message_catalogue messages;
  EXPECT_EQ(messages.check_message_encoding("encsniff"), std::nullopt);
  EXPECT_EQ(messages.source_encoding(), koi8r_index);
  EXPECT_EQ(messages.message_text(msg_guessed_input), "Угадана входная кодировка %s\n"_cp866);
  EXPECT_EQ(messages.message_text(msg_help_hint),
            "Попробуйте запустить `encsniff -h' для справки по программе.\n"_cp866);
  messages.use_english();
  EXPECT_EQ(messages.message_text(msg_guessed_input), "Guessed input encoding: %s\n");
}

TEST(messages, the_check_finds_the_encoding_a_recoded_alphabet_is_in) {
  // The check stops at the first row that matches, so this holds only while no two encodings share
  // the same letter row.
  for (int encoding = 0; encoding < encoding_count; ++encoding) {
    message_catalogue messages;
    EXPECT_EQ(messages.check_message_encoding("encsniff", recoded(reference_alphabet, koi8r_index, encoding)),
              std::nullopt);
    EXPECT_EQ(messages.source_encoding(), encoding);
    EXPECT_EQ(messages.current_language(), language::russian);
  }
}

TEST(messages, an_alphabet_in_no_known_encoding_warns_and_switches_to_english) {
  message_catalogue messages;
  // Sixty-six bytes is the length of a letter row, so the size test passes and it is the
  // comparison of bytes that has to fail.
  const auto warning = messages.check_message_encoding("/usr/bin/encsniff", std::string(66, 'x'));
  ASSERT_TRUE(warning);
  EXPECT_TRUE(warning->starts_with(
      "WARNING: This version of /usr/bin/encsniff has passed incorrect change of \n"
      "WARNING: russian letters encoding!!!\n"
      "WARNING: Download correct version from "));
  EXPECT_TRUE(warning->ends_with("\n"));
  EXPECT_EQ(messages.current_language(), language::english);
  EXPECT_EQ(messages.source_encoding(), koi8r_index);
  // English survives the fallback because the table from koi8-r to cp866 leaves ASCII bytes where
  // they are.
  EXPECT_EQ(messages.message_text(msg_output_encoding), "Output encoding: %s\n");
}

TEST(messages, texts_in_a_latin_row_encoding_change_their_english_too) {
  message_catalogue messages;
  messages.check_message_encoding("encsniff", recoded(reference_alphabet, koi8r_index, 13));
  messages.use_english();
  // In the ascii row "s" is the letter с, so the English text is read as Cyrillic.
  EXPECT_NE(messages.message_text(msg_output_encoding), "Output encoding: %s\n");
}

TEST(messages, formatting) {
  // Six bytes of "koi8-r" get four blanks of padding, and the blank in the format makes the fifth.
  EXPECT_EQ(format_message("-%c to set   %-10s output", {'k', "koi8-r"}), "-k to set   koi8-r     output");
  EXPECT_EQ(format_message("-%d x %-10s|", {12, "iso8859-5x1"}), "-12 x iso8859-5x1|");
  EXPECT_EQ(format_message("%x %s %s", {"one"}), "%x one %s");  // nothing read past the arguments
  EXPECT_EQ(format_message("100%", {}), "100%");
}

TEST(messages_death_test, an_id_beyond_the_catalogue_stops) {
  message_catalogue messages;
  // This relies on messages.cpp undefining NDEBUG before it includes <cassert>; otherwise a
  // release build would not stop here.
  EXPECT_DEATH(messages.message_text(msg_last), "id<msg_last");
}

}  // namespace
}  // namespace encsniff
