// The byte loops of the recoding pass, from the text slot's reading
// position to its end, into the open output slot. Each stops at the first
// failed write and gives its box; a failed read just ends the loop, and the
// caller asks the text slot about it.
#pragma once

#include "recoder/core/failure.h"
#include "recoder/core/state.h"

namespace recoder {

outcome recode_through_table(const byte_table& table);
// Every carriage return goes, wherever it stands.
outcome recode_dos_to_unix();
// A carriage return goes before every line feed that lacks one.
outcome recode_unix_to_dos();
// "=hh" becomes the byte hh; anything that is not a whole escape stays.
outcome decode_hex_escapes();

}  // namespace recoder
