/*
 * Gives the character each byte of an encoding stands for, going through cp866 where the encoding
 * has no code page of its own.
 */
#include "encsniff/internal/utf8_tables.h"

#include "encsniff/registry.h"

namespace encsniff {

character_table characters_of(int encoding) {
  if (encoding < guess_candidate_count) return text_guess::code_page_characters(encoding);
  const character_table cp866 = text_guess::code_page_characters(cp866_index);
  // The table runs from this encoding to cp866, so its result can index cp866's characters.
  const recode_table to_cp866 = make_table(encoding, cp866_index);
  character_table characters{};
  for (int byte = 0; byte < 256; ++byte) characters[byte] = cp866[to_cp866[byte]];
  return characters;
}

}  // namespace encsniff
