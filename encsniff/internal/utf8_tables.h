// The character every byte stands for in each encoding, the ground of the
// conversions to and from UTF-8. The five standard code pages give each of
// their bytes its character in the code page's own table, a byte the table
// leaves undefined the C1 control of the same value; the others go
// through their one-to-one conversion to cp866. So every table holds 256
// distinct characters, and a text converted to UTF-8 and back is restored
// byte for byte, like every other conversion of the program.
#pragma once

#include "platform/runtime/code_page_characters.h"

namespace encsniff {

using text_guess::character_table;

// `encoding` is a registry index, below encoding_count.
character_table characters_of(int encoding);

}  // namespace encsniff
