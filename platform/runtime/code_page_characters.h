// The character every byte stands for in each of the five code pages of
// `code_page_letters`, by the code page's own table; a byte the table
// leaves undefined is the C1 control of the same value, so every table
// holds 256 distinct characters.
#pragma once

#include <array>

namespace text_guess {

// Every character of the tables lies below U+10000.
using character_table = std::array<char16_t, 256>;

// `code_page` is below guess_candidate_count.
character_table code_page_characters(int code_page);

}  // namespace text_guess
