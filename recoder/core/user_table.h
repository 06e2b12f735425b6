// The user's own recoding table: a plain text file of code pairs
// "source-result" in decimal, hexadecimal ("$", "H" or "h" before the
// digits), octal ("O" or "o") or as one quoted byte, with comments from
// "#" or "*" to the line end. Only the bytes it names are changed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "recoder/core/block_source.h"
#include "recoder/core/failure.h"
#include "recoder/core/state.h"

namespace recoder {

struct user_table_parse {
  byte_table table = identity_table();
  bool loaded = false;          // at least one pair and no error
  std::int64_t error_line = 0;  // the line of the first syntax error; 0 when none
};

// Reads the table to its end or to its first syntax error; after an error
// the table is the identity. Lines are counted by line feeds from 1, with
// no upper limit.
user_table_parse parse_user_table(const block_source& blocks);
user_table_parse parse_user_table(std::span<const std::uint8_t> bytes);

// The F9 load once the file is chosen: user_table and user_table_loaded
// from the file `path`, read through the table slot. Nothing comes back
// when at least one pair loaded (the done box); otherwise the box to show:
// not_found (missing or empty: the nothing-to-do box follows it),
// table_error with the line, write_error for a failed read, or
// nothing_to_do. Every failure leaves the identity table, not loaded.
outcome read_user_table(std::string_view path);

}  // namespace recoder
