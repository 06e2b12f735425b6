// The built-in tables against their block rules, letter by letter and
// block by block, and the round trips users count on.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/runtime/cp866.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/state.h"
#include "recoder/core/tables.h"

using recoder::built_in_table;

namespace {

// Capitals take indexes 0 to 31 and small letters 32 to 63, in alphabet order without Ё. The code
// functions below depend on that order.
constexpr std::string_view letters =
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"_cp866;

// Where the published code pages keep each of the 64 letters, in the order
// of `letters`.
std::uint8_t koi8_code(std::size_t i) {
  // KOI8-R capitals from 0xE0 and small letters from 0xC0 follow the
  // Latin alphabet's order.
  static constexpr std::string_view koi_order = "юабцдефгхийклмнопярстужвьызшэщчъ"_cp866;
  // Both cases share one position in koi_order, so a capital is looked up through its small
  // letter. А (i = 0) finds а at 1 and gives 0xE1; а itself (i = 32) gives 0xC1.
  const std::size_t small = i % 32;
  const auto lower = static_cast<std::uint8_t>(letters[32 + small]);
  const std::size_t at = koi_order.find(static_cast<char>(lower));
  return static_cast<std::uint8_t>((i < 32 ? 0xE0 : 0xC0) + at);
}
// The 64 letters form one run here, from А at 0xC0 to я at 0xFF.
std::uint8_t win_code(std::size_t i) { return static_cast<std::uint8_t>(0xC0 + i); }
std::uint8_t iso_code(std::size_t i) { return static_cast<std::uint8_t>(0xB0 + i); }

// Where char is signed, a letter from 0x80 up would be negative; the cast makes it usable as a
// table index.
std::uint8_t letter(std::size_t i) { return static_cast<std::uint8_t>(letters[i]); }

}  // namespace

TEST(tables, letters_sit_where_the_published_code_pages_put_them) {
  struct page {
    int to_state, from_state;
    std::uint8_t (*code)(std::size_t);
  };
  // Each row pairs the table leaving CP866 with the one leading back, so a letter is checked in
  // both directions.
  for (const page p : {page{1, 4, koi8_code}, page{2, 5, win_code}, page{3, 6, iso_code}}) {
    const auto to = built_in_table(p.to_state), from = built_in_table(p.from_state);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      EXPECT_EQ(to[letter(i)], p.code(i)) << "state " << p.to_state << " letter " << i;
      EXPECT_EQ(from[p.code(i)], letter(i)) << "state " << p.from_state << " letter " << i;
    }
  }
}

TEST(tables, everything_but_the_letters_moves_in_whole_blocks) {
  struct block {
    int table_state;
    unsigned first, last;
    int shift;
  };
  // In states 1, 2, 4, 5 and 7 the letter ranges are left to the letter tests. State 4 stops at
  // 0xBE because 0xBF breaks the block rule. State 7 leaves 0xB0 in place: to KOI8-R it becomes
  // 0x80, and reading that as Windows-1251 adds 0x30 again.
  const block blocks[] = {
      {0, 0x00, 0xFF, 0},       {1, 0x00, 0x7F, 0},       {1, 0xB0, 0xDF, -0x30},
      {1, 0xF0, 0xFF, -0x40},   {4, 0x00, 0x7F, 0},       {4, 0x80, 0xAF, 0x30},
      {4, 0xB0, 0xBE, 0x40},    {2, 0x00, 0x7F, 0},       {2, 0xB0, 0xDF, -0x30},
      {2, 0xF0, 0xFF, -0x40},   {5, 0x80, 0xAF, 0x30},    {5, 0xB0, 0xBF, 0x40},
      {3, 0x80, 0xAF, 0x30},    {3, 0xB0, 0xDF, -0x30},   {3, 0xE0, 0xFF, 0},
      {6, 0x00, 0x7F, 0},       {7, 0x00, 0x7F, 0},       {7, 0xB0, 0xDF, 0},
      {7, 0xF0, 0xFF, 0},
  };
  for (const block& b : blocks) {
    const auto table = built_in_table(b.table_state);
    // The counter is wider than a byte, so it can pass 0xFF and end the loop.
    for (unsigned c = b.first; c <= b.last; ++c)
      EXPECT_EQ(table[c], c + b.shift) << "state " << b.table_state << " byte " << c;
  }
}

// The values kept on purpose, where a published code page would say
// otherwise.
TEST(tables, kept_oddities) {
  struct odd {
    int table_state;
    std::uint8_t from, to;
  };
  // In state 4 both 0xBF and 0xFF give 0x9A, so that table cannot be undone for every byte.
  for (const odd o : {odd{4, 0xBF, 0x9A}, odd{4, 0xFF, 0x9A}, odd{5, 0xA8, 0xD8}, odd{1, 0xF0, 0xB0},
                      odd{1, 0xF1, 0xB1}, odd{2, 0xF0, 0xB0}, odd{6, 0xF0, 0xF0}})
    EXPECT_EQ(built_in_table(o.table_state)[o.from], o.to) << "state " << o.table_state;
}

TEST(tables, round_trips_return_every_byte_but_koi_0xff) {
  struct trip {
    int there, back;
  };
  // The order 4 then 1 is not in the list: it would turn 0xBF into 0x9A and then into 0xFF.
  for (const trip t : {trip{1, 4}, trip{2, 5}, trip{5, 2}, trip{3, 6}, trip{6, 3}}) {
    const auto there = built_in_table(t.there), back = built_in_table(t.back);
    for (unsigned b = 0; b < 256; ++b) {
      // State 1 moves 0xFF down by 0x40 to 0xBF, which state 4 reads as 0x9A.
      const unsigned expected = t.there == 1 && b == 0xFF ? 0x9A : b;
      EXPECT_EQ(back[there[b]], expected) << t.there << " then " << t.back << ", byte " << b;
    }
  }
}

TEST(tables, mail_1251_mends_windows_letters_taken_for_koi8) {
  const auto koi_to_alt = built_in_table(4), mail = built_in_table(7);
  // For А, the Windows code 0xC0 is first misread as ю (0xEE); state 7 takes 0xEE back to 0xC0 and
  // then to 0x80, which is А in CP866.
  for (std::size_t i = 0; i < letters.size(); ++i)
    EXPECT_EQ(mail[koi_to_alt[win_code(i)]], letter(i)) << "letter " << i;
}

TEST(tables, rebuild_follows_the_table_state) {
  auto& s = recoder::state();
  s = {};
  s.user_table[0x41] = 0x42;
  struct step {
    int table_state, expected_state;
    std::uint8_t byte, expected;
  };
  // State 9 follows state 5 on the same byte, so a table left over from the step before would show
  // as 0xD8 instead of 0xA8. The last step uses 0x41, which the user table changes, to show that
  // -1 does not select that table.
  for (const step st : {step{8, 8, 0x41, 0x42}, step{5, 5, 0xA8, 0xD8}, step{9, 0, 0xA8, 0xA8},
                        step{-1, 0, 0x41, 0x41}}) {
    s.table_state = st.table_state;
    recoder::rebuild_table();
    EXPECT_EQ(s.table_state, st.expected_state);
    EXPECT_EQ(s.current_table[st.byte], st.expected) << "state " << st.table_state;
  }
}

TEST(code_modes, output_extension_follows_work_mode_and_text_extension) {
  auto& s = recoder::state();
  struct choice {
    recoder::work_kind work;
    int code_mode;
    const char* ext_part;
    const char* out_ext;
  };
  using enum recoder::work_kind;
  // In edit mode the extension is .777 unless the text already has it, and then .888, which keeps
  // the output name apart from the text's. In recode mode it follows the code mode alone, and mode
  // 1 gives none.
  for (const choice c : {choice{edit_mode, 5, ".txt", ".777"}, choice{edit_mode, 5, ".777", ".888"},
                         choice{edit_mode, 1, ".888", ".777"}, choice{edit_mode, 1, "", ".777"},
                         choice{recode_mode, 5, ".777", ".k_a"}, choice{recode_mode, 11, "", ".h_t"},
                         choice{recode_mode, 1, ".txt", ""}}) {
    s = {};
    s.work_mode = c.work;
    s.code_mode = c.code_mode;
    s.ext_part = c.ext_part;
    recoder::choose_out_ext();
    EXPECT_EQ(s.out_ext, c.out_ext) << c.code_mode << " " << c.ext_part;
  }
}

TEST(code_modes, stream_modes_show_the_file_unchanged) {
  // State 0 selects the identity table, so a byte passed through it stays as it is.
  for (int mode : {1, 8, 9, 11}) EXPECT_EQ(recoder::state_for_mode(mode), 0) << mode;
  EXPECT_EQ(recoder::state_for_mode(12), recoder::user_table_state);
}
