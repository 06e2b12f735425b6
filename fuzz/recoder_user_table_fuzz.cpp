// links: recoder_core
// The recoder's user-table parser. On any bytes: it reads nothing past
// them, a reported error line lies between 1 and the number of line feeds
// plus one, a failed table is the identity, the same bytes in blocks of
// any size parse alike, and a second parse gives the same. On a table
// written from the input's pairs in every notation, with blanks, comments
// and separators between: it loads, and maps exactly those pairs, the last
// of a source winning.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz/require.h"
#include "recoder/core/user_table.h"

namespace {

using namespace recoder;

bool same(const user_table_parse& a, const user_table_parse& b) {
  return a.table == b.table && a.loaded == b.loaded && a.error_line == b.error_line;
}

void check_any_bytes(std::span<const std::uint8_t> bytes, std::size_t block) {
  // A copy of exactly the input's length, so that a read past it shows.
  const std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
  const std::span<const std::uint8_t> input(copy);
  const user_table_parse whole = parse_user_table(input);
  fuzz::require(same(whole, parse_user_table(input)));
  const auto lines = static_cast<std::int64_t>(std::count(copy.begin(), copy.end(), 10)) + 1;
  fuzz::require(whole.error_line >= 0 && whole.error_line <= lines);
  if (whole.error_line != 0) fuzz::require(!whole.loaded && whole.table == identity_table());
  std::size_t at = 0;
  const user_table_parse pieces = parse_user_table([&]() -> std::span<const std::uint8_t> {
    const std::size_t taken = std::min(block, input.size() - at);
    at += taken;
    return input.subspan(at - taken, taken);
  });
  fuzz::require(same(whole, pieces));
}

std::string decimal(int v, int zeros) { return std::string(static_cast<std::size_t>(zeros), '0') + std::to_string(v); }

std::string in_base(int v, int base) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[v % base]);
    v /= base;
  } while (v > 0);
  return text;
}

// One code in the notation `style` picks.
std::string code(int v, std::uint8_t style) {
  static const char* const blanks[] = {"", " ", "\t", " \t "};
  const std::string gap = blanks[(style >> 4) & 3];
  const std::string sign = (style & 0x40) ? "+" : (v == 0 && (style & 0x80)) ? "-" : "";
  switch (style & 7) {
    case 0: return decimal(v, (style >> 4) & 3);
    case 1: return "$" + gap + sign + in_base(v, 16);
    case 2: return "H" + gap + sign + in_base(v, 16);
    case 3: return "h" + gap + sign + in_base(v, 16);
    case 4: return "O" + gap + sign + in_base(v, 8);
    case 5: return "o" + gap + sign + in_base(v, 8);
    case 6: return "'" + std::string(1, static_cast<char>(v)) + "'";
    default: return "\"" + std::string(1, static_cast<char>(v)) + "\"";
  }
}

void check_written_table(std::span<const std::uint8_t> bytes) {
  static const char* const separators[] = {" ", ",", ";", "\r\n", "\n", "\t", "\x1A", " * note\r\n",
                                           "# note\n", "\r", " ;, ", "\r\n\r\n* comment line\r\n"};
  static const char* const minus[] = {"-", " - ", "\t-", "-\t "};
  byte_table expected = identity_table();
  std::string text;
  bool any = false;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    const int source = bytes[i], result = bytes[i + 1];
    const std::uint8_t style = bytes[i + 2], layout = bytes[i + 3];
    text += code(source, style) + minus[layout & 3] + code(result, static_cast<std::uint8_t>(style * 37 + 11));
    text += separators[(layout >> 2) % std::size(separators)];
    expected[static_cast<std::size_t>(source)] = static_cast<std::uint8_t>(result);
    any = true;
  }
  const user_table_parse got =
      parse_user_table(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  fuzz::require(got.error_line == 0);
  fuzz::require(got.loaded == any);
  fuzz::require(got.table == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  check_any_bytes(rest, 1 + data[0] % 16);
  check_written_table(rest);
  return 0;
}
