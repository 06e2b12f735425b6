/*
 * Finds encodings by switch letter and builds the tables between single-byte encodings. make_order
 * puts an encoding's letters first and its other bytes after them; make_table pairs two such lists
 * by position.
 */
#include "encsniff/registry.h"

#include <cctype>

namespace encsniff {

std::optional<int> encoding_of_letter(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (int index = 0; index < guess_candidate_count; ++index)
    if (registry[index].letter == lower) return index;
  if (lower == utf8_letter) return utf8_index;
  return std::nullopt;
}

order_list make_order(int encoding) {
  order_list order{};
  std::array<bool, 256> in_row{};
  const letter_row& letters = registry[encoding].letters;
  std::size_t next = 0;
  for (const std::uint8_t code : letters) {
    order[next++] = code;
    in_row[code] = true;
  }
  // The 66 distinct letters leave 190 bytes to fill the 256 places; a repeated code in a row would
  // run past the end.
  for (int byte = 0; byte < 256; ++byte)
    if (!in_row[byte]) order[next++] = static_cast<std::uint8_t>(byte);
  return order;
}

recode_table make_table(int from, int to) {
  const order_list source = make_order(from), target = make_order(to);
  recode_table table{};
  for (std::size_t position = 0; position < source.size(); ++position)
    table[source[position]] = target[position];
  return table;
}

}  // namespace encsniff
