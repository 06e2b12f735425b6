// The ten editorial corrections on the texts their rules are about, and
// against a step-for-step transcription of their algorithms on random
// texts fed in blocks of every small size.
#include "recoder/core/edit_operations.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/runtime/cp866.h"
#include "recoder/core/edit_reference_test_support.h"
#include "recoder/core/recoder_test_support.h"

using recoder::edit_counts;

namespace {

class edit_operations : public recoder_dir {
 protected:
  // The operation's output and counts, with the text given to the window
  // `block` bytes at a time.
  recoder::reference::edit_result run(int op, const std::string& text, std::size_t block) {
    recoder::state().target_name = "OUT.777";
    EXPECT_EQ(recoder::slot_open_write(recoder::output_slot, [](const recoder::failure&) {}), std::nullopt);
    std::size_t at = 0;
    recoder::look_ahead_window window([&]() -> std::span<const std::uint8_t> {
      const std::size_t taken = std::min(block, text.size() - at);
      const auto* from = reinterpret_cast<const std::uint8_t*>(text.data()) + at;
      at += taken;
      return {from, taken};
    });
    window.fill_window();
    recoder::edit_output out(recoder::output_slot);
    const edit_counts counts = recoder::run_edit_operation(op, window, out);
    EXPECT_FALSE(out.failed());
    EXPECT_EQ(recoder::slot_flush(recoder::output_slot, true), std::nullopt);
    EXPECT_EQ(recoder::slot_place(recoder::output_slot), std::nullopt);
    return {contents("OUT.777"), counts};
  }
};

edit_counts fixes(std::int64_t n) { return {.fix_count = n}; }
edit_counts joins(std::int64_t dos, std::int64_t unix, std::int64_t dos_hyphens = 0, std::int64_t unix_hyphens = 0) {
  return {.dos_joins = dos, .unix_joins = unix, .dos_hyphens = dos_hyphens, .unix_hyphens = unix_hyphens};
}

}  // namespace

TEST_F(edit_operations, each_operation_on_the_texts_its_rules_are_about) {
  struct row {
    int op;
    std::string text, corrected;
    edit_counts counts;
  };
  const row rows[] = {
      {1, "a\r\n\r\nb", " a\r\n\r\n b", fixes(2)},
      {2, "a\r\n\r\nb", "  a\r\n\r\n  b", fixes(4)},
      {3, "a\n\nb\n", "\ta\n\n\tb\n", fixes(2)},
      {1, "  \r\n", "   \r\n", fixes(1)},
      {1, "", "", fixes(0)},
      {4, "  a\r\n b\r\nc", " a\r\nb\r\nc", fixes(2)},
      {4, " a", "a", fixes(1)},
      {4, "a \n\n b ", "a \n\nb ", fixes(1)},
      {4, " ", "", fixes(1)},
      {6, "\t\tx\n\ty", "\tx\ny", fixes(2)},
      {6, " \tx\t", " \tx\t", fixes(0)},
      {5, "a  \r\nb \n", "a \r\nb\n", fixes(2)},
      {5, "a b ", "a b", fixes(0)},
      {5, " ", "", fixes(0)},
      {7, "a  b", "a b", fixes(1)},
      {7, "a\t  b", "a\t  b", fixes(0)},
      {7, "a  \r\n", "a \r\n", fixes(1)},
      {7, "a   b a    b", "a   b a    b", fixes(0)},
      {7, "a  b  c", "a b c", fixes(2)},
      {8, "a  b   c", "a b c", fixes(3)},
      {8, "a    b", "a    b", fixes(0)},
      {8, "a   \n", "a \n", fixes(2)},
      {8, "a  b", "a b", fixes(1)},
      {9, "abc\r\ndef", "abc def", joins(1, 0)},
      {9, "abc\ndef\r\nghi", "abc def ghi", joins(1, 1)},
      {9, "abc\r\n def", "abc\r\n def", joins(0, 0)},
      {9, "abc\r\n\r\ndef", "abc\r\n\r\ndef", joins(0, 0)},
      {9, "abc\r\ndef\r\n", "abc def\r\n", joins(1, 0)},
      {9, "ab \r\ncd", "ab  cd", joins(1, 0)},
      {9, "a\r\nb", "a\r\nb", joins(0, 0)},
      {9, "a\nb", "a\nb", joins(0, 0)},
      {9, "ab\r\r\nc", "ab\r\r\nc", joins(0, 0)},
      {10, std::string("пере-\r\nнос"_cp866), std::string("перенос"_cp866), joins(1, 0, 1, 0)},
      {10, std::string("пере-\nнос"_cp866), std::string("перенос"_cp866), joins(0, 1, 0, 1)},
      {10, "12-\r\n34", "12- 34", joins(1, 0)},
      {10, "ab-\r\n\r\ncd", "ab-\r\n\r\ncd", joins(0, 0)},
      {10, "ab-\r\n cd", "ab-\r\n cd", joins(0, 0)},
      {10, std::string("пере-\r\nнос и\r\nещё-\nраз"_cp866), std::string("перенос и ещёраз"_cp866), joins(2, 1, 1, 1)},
      {10, "ab-", "ab-", joins(0, 0)},
      // The first byte stays untested in a text long enough to be joined
      // a chunk at a time too.
      {10, "a-\r\nb" + std::string(300, 'c'), "a- b" + std::string(300, 'c'), joins(1, 0)},
  };
  for (const row& r : rows) {
    const auto got = run(r.op, r.text, 1 << 16);
    EXPECT_EQ(got.text, r.corrected) << "operation " << r.op << " on \"" << r.text << "\"";
    EXPECT_EQ(got.counts, r.counts) << "operation " << r.op << " on \"" << r.text << "\"";
  }
}

TEST_F(edit_operations, scans_over_blocks_agree_with_the_algorithms_step_for_step) {
  std::mt19937 random(1995);
  const std::string alphabet = "aa b  \t\r\n\n-1\xE0";
  const auto random_text = [&](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  // Prose: lines of a few dozen bytes, some ending in a hyphen, some
  // paragraphs; joined a chunk at a time wherever a block is long enough.
  const std::string line_ends[] = {"\r\n", "\n", "-\r\n", "-\n", "\r\n\r\n", "\n\t", "\r\n ", "\r\r\n"};
  const auto random_prose = [&](std::size_t length) {
    std::string text;
    while (text.size() < length)
      text += random() % 50 == 0 ? line_ends[random() % std::size(line_ends)] : std::string(1, alphabet[random() % 6]);
    return text;
  };
  struct sample {
    std::string text;
    std::size_t block;
  };
  std::vector<sample> texts;
  for (int i = 0; i < 400; ++i) texts.push_back({random_text(random() % 40), 1 + random() % 9});
  texts.push_back({random_text(100000), 20000});  // past the window's own block
  // Blocks about as long as the chunks, and past the output's buffer.
  for (int i = 0; i < 40; ++i) texts.push_back({random_prose(30000), 60 + random() % 1000});
  texts.push_back({random_prose(100000), 20000});
  // A line start at every other byte: two spaces put before each line
  // write twice the bytes taken, the most any correction writes.
  std::string short_lines;
  for (int i = 0; i < 50000; ++i) short_lines += i % 3 == 0 ? "\n " : i % 3 == 1 ? "\n\t" : "\na";
  texts.push_back({short_lines, 20000});
  for (const auto& [text, block] : texts) {
    for (int op = 1; op <= 10; ++op) {
      const auto expected = recoder::reference::run(op, text);
      const auto got = run(op, text, block);
      ASSERT_EQ(got.text, expected.text) << "operation " << op << " on \"" << text.substr(0, 60) << "\" in blocks of "
                                         << block;
      ASSERT_EQ(got.counts, expected.counts) << "operation " << op << " on \"" << text.substr(0, 60) << "\"";
    }
  }
}
