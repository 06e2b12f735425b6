#include "reformatter/core/internal/utf8_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/runtime/cp866.h"
#include "reformatter/core/internal/letter_cases.h"
#include "reformatter/core/internal/line_reading.h"

namespace reformatter {

namespace {

using text_units::unit;

// The character of each CP866 byte as a UTF-8 text holds it: the control
// bytes are the control characters, not the PC's glyphs for them.
constexpr char32_t code_point_of(std::uint8_t byte) { return byte < 0x80 ? byte : cp866::glyphs[byte]; }

struct encoded {
  char bytes[4];
  std::uint8_t length;
};

constexpr encoded encode(char32_t c) {
  encoded e{};
  const auto put = [&](unsigned value) { e.bytes[e.length++] = static_cast<char>(value); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return e;
}

// Each CP866 byte's UTF-8, at most three bytes, packed with its length
// in the top byte: one load, one four-byte store and one shift a
// character, the length's byte written over by the next.
constexpr std::array<std::uint32_t, 256> cp866_utf8 = [] {
  std::array<std::uint32_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const encoded e = encode(code_point_of(static_cast<std::uint8_t>(b)));
    std::uint32_t packed = 0;
    for (int i = 0; i < e.length; ++i) {
      const auto byte = static_cast<std::uint32_t>(static_cast<std::uint8_t>(e.bytes[i]));
      packed |= std::endian::native == std::endian::little ? byte << (8 * i) : byte << (24 - 8 * i);
    }
    table[b] = packed | (std::endian::native == std::endian::little ? e.length << 24 : e.length);
  }
  return table;
}();

constexpr std::size_t length_of(std::uint32_t packed) {
  return std::endian::native == std::endian::little ? packed >> 24 : packed & 0xFF;
}

// The characters above ASCII that CP866 has, by code point, for looking up.
struct byte_of_code_point {
  char32_t code_point;
  std::uint8_t byte;
};
constexpr std::array<byte_of_code_point, 128> upper_half = [] {
  std::array<byte_of_code_point, 128> table{};
  for (int b = 0x80; b < 0x100; ++b)
    table[b - 0x80] = {code_point_of(static_cast<std::uint8_t>(b)), static_cast<std::uint8_t>(b)};
  std::sort(table.begin(), table.end(), [](auto a, auto b) { return a.code_point < b.code_point; });
  return table;
}();

unit foreign_unit(char32_t code_point) {
  switch (case_of(code_point)) {
    case letter_case::small: return text_units::foreign(text_units::small_letter, code_point);
    case letter_case::capital: return text_units::foreign(text_units::capital_letter, code_point);
    case letter_case::none: break;
  }
  return text_units::foreign(text_units::other, code_point);
}

unit looked_up(char32_t code_point) {
  if (code_point < 0x80) return code_point;
  const auto found = std::lower_bound(upper_half.begin(), upper_half.end(), code_point,
                                      [](const byte_of_code_point& e, char32_t c) { return e.code_point < c; });
  if (found != upper_half.end() && found->code_point == code_point) return found->byte;
  return foreign_unit(code_point);
}

// Two-byte characters are most of a Russian text: each has its unit ready.
const std::array<unit, 0x800> two_byte_units = [] {
  std::array<unit, 0x800> table{};
  for (char32_t c = 0; c < table.size(); ++c) table[c] = looked_up(c);
  return table;
}();

// What may follow each lead byte: the sequence's length (0 when the byte
// cannot lead one) and the range its second byte must be in, which keeps
// out overlong forms, surrogates and code points past U+10FFFF.
struct lead {
  std::uint8_t length, second_low, second_high;
};
constexpr std::array<lead, 256> leads = [] {
  std::array<lead, 256> table{};
  for (int b = 0; b < 0x80; ++b) table[b] = {1, 0, 0};
  for (int b = 0xC2; b <= 0xDF; ++b) table[b] = {2, 0x80, 0xBF};
  for (int b = 0xE0; b <= 0xEF; ++b) table[b] = {3, 0x80, 0xBF};
  table[0xE0].second_low = 0xA0;
  table[0xED].second_high = 0x9F;
  for (int b = 0xF0; b <= 0xF4; ++b) table[b] = {4, 0x80, 0xBF};
  table[0xF0].second_low = 0x90;
  table[0xF4].second_high = 0x8F;
  return table;
}();

bool continues(unsigned char c) { return (c & 0xC0) == 0x80; }

enum class verdict { whole, cut, broken };

// How the sequence at `p` (with `available` bytes there) stands; its code
// point when whole.
verdict sequence_at(const unsigned char* p, std::size_t available, std::size_t& length, char32_t& code_point) {
  const lead l = leads[p[0]];
  length = l.length;
  if (length == 0) return verdict::broken;
  if (length == 1) {
    code_point = p[0];
    return verdict::whole;
  }
  if (available < 2) return verdict::cut;
  if (p[1] < l.second_low || p[1] > l.second_high) return verdict::broken;
  for (std::size_t i = 2; i < length; ++i) {
    if (i >= available) return verdict::cut;
    if (!continues(p[i])) return verdict::broken;
  }
  code_point = p[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code_point = (code_point << 6) | (p[i] & 0x3F);
  return verdict::whole;
}

}  // namespace

unit unit_of(char32_t code_point) {
  return code_point < two_byte_units.size() ? two_byte_units[code_point] : looked_up(code_point);
}

bool looks_like_utf8(std::string_view first_block, bool cut_at_end) {
  const auto* p = reinterpret_cast<const unsigned char*>(first_block.data());
  const auto* const end = p + first_block.size();
  bool multi_byte = false;
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    switch (sequence_at(p, static_cast<std::size_t>(end - p), length, code_point)) {
      case verdict::broken: return false;
      case verdict::cut: return cut_at_end;
      case verdict::whole: break;
    }
    multi_byte = true;
    p += length;
  }
  return multi_byte;
}

char* encode_utf8(std::u32string_view units, char* out) {
  // ASCII and the code page's other characters alike from the table, so
  // that the spaces between words cost no branch.
  for (const unit u : units) {
    if (u < 0x100) {
      const std::uint32_t packed = cp866_utf8[u];
      std::memcpy(out, &packed, sizeof packed);
      out += length_of(packed);
    } else if (text_units::kind_of(u) == text_units::stray_byte) {
      *out++ = static_cast<char>(text_units::value_of(u));
    } else {
      const encoded e = encode(text_units::value_of(u));
      std::memcpy(out, e.bytes, 4);
      out += e.length;
    }
  }
  return out;
}

void append_utf8(std::u32string_view units, std::string& out) {
  const std::size_t at = out.size();
  out.resize(at + units.size() * max_utf8_length);
  out.resize(static_cast<std::size_t>(encode_utf8(units, out.data() + at) - out.data()));
}

namespace {

constexpr std::uint64_t every_byte(std::uint8_t b) { return 0x0101010101010101u * b; }
constexpr std::uint64_t high_bits = every_byte(0x80);

// Byte k of the word is bits 8k to 8k + 7, whatever the machine's order.
std::uint64_t word_at(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// The unit of the character that starts with byte b followed by byte n,
// indexed by b and the low six bits of n, for ASCII and the two-byte
// characters (what a byte that continues a character gets is written
// over). Bytes that start a longer or a broken sequence never get here.
const std::array<unit, 1 << 14> byte_pair_units = [] {
  std::array<unit, 1 << 14> table{};
  for (unsigned n = 0; n < 0x40; ++n) {
    for (unsigned b = 0; b < 0x100; ++b) {
      unit& u = table[(n << 8) | b];
      if (b < 0x80)
        u = b;
      else if (b >= 0xC0 && b < 0xE0)
        u = two_byte_units[((b & 0x1Fu) << 6) | n];
    }
  }
  return table;
}();

// Decodes the eight bytes at `p` into `o` on, when they hold nothing but
// ASCII and whole two-byte characters (a Russian text's letters and the
// spaces between them), a character led by the last byte taken whole with
// p[8]. Returns how many bytes it took (0 when it took none, the general
// step's turn) and moves `o` past the units. The bytes' classes are
// checked all eight at once, and each byte's place among the units is
// counted at once too; each byte's unit is then written there, a byte
// that continues a character writing where the next character will, so
// that no store waits on another.
std::size_t decode_plain_word(const unsigned char* p, unit*& o) {
  const std::uint64_t w = word_at(p);
  const std::uint64_t high = w & high_bits;
  const std::uint64_t bit6 = (w << 1) & high_bits, bit5 = (w << 2) & high_bits;
  const std::uint64_t trailing = high & ~bit6, leading = high & bit6 & ~bit5;
  // C0 and C1 lead overlong forms of ASCII: they have no bit in 0x1E.
  const std::uint64_t lead_bits = (w & every_byte(0x1E)) + every_byte(0x7F);
  const bool longer_or_overlong = ((high & bit6 & bit5) | (leading & ~lead_bits)) != 0;
  // Half the words of a Russian text end inside a letter: that costs no
  // branch.
  const unsigned lead_at_end = static_cast<unsigned>(leading >> 63);
  const bool ninth_missing = lead_at_end & !continues(p[8]);
  if (longer_or_overlong | (trailing != leading << 8) | ninth_missing) return 0;
  // Byte k of `places` counts the characters that start before byte k.
  const std::uint64_t starts = (~trailing & high_bits) >> 7;
  const std::uint64_t places = (starts * every_byte(1)) - starts;
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) {
    std::uint16_t pair;
    std::memcpy(&pair, p + k, sizeof pair);
    if constexpr (std::endian::native == std::endian::big) pair = __builtin_bswap16(pair);
    o[(places >> (8 * k)) & 0xFF] = byte_pair_units[pair & 0x3FFF];
  }
  o += (places >> 56) + (starts >> 56);
  return 8 + lead_at_end;
}

}  // namespace

// Whole words of ASCII and two-byte characters go by without the general
// step.
std::size_t utf8_decoder::decode_run(const char* bytes, std::size_t size, bool last, unit* out, std::size_t& written) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  const auto* const end = p + size;
  unit* o = out;
  while (p < end) {
    // A character the word's last byte leads ends a byte past it.
    while (end - p > 8) {
      const std::size_t taken = decode_plain_word(p, o);
      if (taken == 0) break;
      p += taken;
    }
    if (p == end) break;
    const unsigned char b = *p;
    if (b < 0x80) {
      *o++ = b;
      ++p;
      continue;
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    const verdict v = sequence_at(p, static_cast<std::size_t>(end - p), length, code_point);
    if (v == verdict::cut && !last) break;
    if (v == verdict::whole) {
      *o++ = unit_of(code_point);
      p += length;
    } else {
      *o++ = text_units::foreign(text_units::stray_byte, b);
      ++stray_bytes_;
      ++p;
    }
  }
  written = static_cast<std::size_t>(o - out);
  return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(bytes));
}

std::u32string_view utf8_decoder::decode(std::string_view bytes, bool last) {
  if (!carried_.empty()) {
    joined_.assign(carried_).append(bytes);
    carried_.clear();
    bytes = joined_;
  }
  if (bytes.size() > capacity_) {
    capacity_ = bytes.size();
    units_.reset(new unit[capacity_]);
  }
  std::size_t written = 0;
  const std::size_t used = decode_run(bytes.data(), bytes.size(), last, units_.get(), written);
  carried_.assign(bytes.substr(used));
  return {units_.get(), written};
}

// A cut character that the text's end leaves waiting comes out as stray
// bytes once no bytes are left.
bool utf8_reader::fill() {
  pos_ = 0;
  block_ = {};
  while (block_.empty()) {
    const std::string_view bytes = bytes_.peek_block();
    if (bytes.empty()) {
      if (!decoder_.holds_back()) return false;
      block_ = decoder_.decode({}, true);
      return true;
    }
    // The view is the file's buffer, which the next peek fills anew.
    block_ = decoder_.decode(bytes, false);
    bytes_.skip(bytes.size());
    bytes_read_ += bytes.size();
  }
  return true;
}

void utf8_reader::read_line(std::u32string& into) { read_line_from(*this, into, max_line_length); }

void utf8_reader::read_whole_line(std::u32string& into) { read_line_from(*this, into, std::u32string::npos); }

std::string_view utf8_writer::encoded(std::u32string_view units) {
  // Grown, never cleared: each line is written over what the one before
  // left.
  if (encoded_.size() < units.size() * max_utf8_length) encoded_.resize(units.size() * max_utf8_length);
  return {encoded_.data(), static_cast<std::size_t>(encode_utf8(units, encoded_.data()) - encoded_.data())};
}

void utf8_writer::write(std::u32string_view units) { bytes_.write(encoded(units)); }

void utf8_writer::write_line(std::u32string_view units) { bytes_.write_line(encoded(units)); }

}  // namespace reformatter
