// UTF-8 written from and read into every encoding: the round trips, the
// standard code pages against the system's converter, and the faults.
#include "encsniff/utf8_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "encsniff/encsniff_test_support.h"
#include "encsniff/registry.h"
#include "encsniff/internal/utf8_tables.h"

namespace encsniff {
namespace {

using bytes = std::vector<std::uint8_t>;

bytes bytes_from(std::string_view text) { return {text.begin(), text.end()}; }

// The counter is an int because a byte counter would wrap from 255 to 0 and never end the loop.
bytes every_byte_value() {
  bytes all(256);
  for (int b = 0; b < 256; ++b) all[b] = static_cast<std::uint8_t>(b);
  return all;
}

bytes to_utf8(int encoding, const bytes& text) {
  bytes out;
  utf8_encoder(encoding).encode(text.data(), text.size(), out);
  return out;
}

// Read in blocks of `block` bytes, so that sequences are cut between them.
struct decoded {
  bool ok;
  bytes out;
  utf8_fault fault;
};
// Feeds the text block by block to a fresh decoder and stops at the first fault, so `out` then
// holds only what the earlier blocks gave. `block` must not be 0, or the loop would not advance.
// An empty text goes straight to `finish`.
decoded from_utf8(int target, const bytes& text, std::size_t block = 1 << 16) {
  utf8_decoder decoder(target);
  decoded result{true, {}, {}};
  for (std::size_t at = 0; at < text.size() && result.ok; at += block)
    result.ok = decoder.decode(text.data() + at, std::min(block, text.size() - at), result.out);
  // `finish` is asked only when every block passed. It can itself report a cut-off sequence, so
  // the fault is copied after it.
  result.ok = result.ok && decoder.finish();
  result.fault = decoder.fault();
  return result;
}

const std::filesystem::path prose_dir = std::filesystem::path(__FILE__).parent_path() / "testdata";
bytes prose(std::string_view encoding) {
  return bytes_from(read_bytes(prose_dir / ("prose." + std::string(encoding) + ".txt")));
}

TEST(utf8_codec, every_encoding_round_trips_all_bytes_in_any_blocks) {
  const bytes all = every_byte_value();
  for (int encoding = 0; encoding < encoding_count; ++encoding) {
    const bytes utf8 = to_utf8(encoding, all);
    // Blocks of one byte cut every longer sequence at each of its places; the last size gives the
    // whole text in one call.
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{5}, utf8.size()}) {
      const decoded back = from_utf8(encoding, utf8, block);
      ASSERT_TRUE(back.ok) << encoding_name(encoding) << " in blocks of " << block;
      EXPECT_EQ(back.out, all) << encoding_name(encoding) << " in blocks of " << block;
    }
    // UTF-8 read as UTF-8 is checked and passed on unchanged.
    EXPECT_EQ(from_utf8(utf8_index, utf8, 3).out, utf8) << encoding_name(encoding);
  }
}

// The prose texts were made by an outside converter from one UTF-8 text.
TEST(utf8_codec, corpus_texts_come_out_as_their_utf8_and_go_back) {
  const bytes utf8 = prose("utf-8");
  for (int encoding = 0; encoding < encoding_count; ++encoding) {
    // The nine without a standard table are the cp866 text converted.
    bytes text = encoding < guess_candidate_count ? prose(encoding_name(encoding)) : prose("cp866");
    if (encoding >= guess_candidate_count) {
      // The table runs from cp866 to the encoding, so each byte is replaced by the one that stands
      // for the same character there.
      const recode_table table = make_table(cp866_index, encoding);
      for (std::uint8_t& byte : text) byte = table[byte];
    }
    EXPECT_EQ(to_utf8(encoding, text), utf8) << encoding_name(encoding);
    EXPECT_EQ(from_utf8(encoding, utf8, 7).out, text) << encoding_name(encoding);
  }
}

// The system's converter as an independent record of the five code pages.
std::optional<char32_t> iconv_character(const char* code_page, std::uint8_t byte) {
  // A new converter for each byte keeps a failure on one from touching the next. Naming the byte
  // order keeps iconv from writing a byte-order mark ahead of the character.
  iconv_t converter = iconv_open("UTF-32LE", code_page);
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << code_page;
  char in_byte = static_cast<char>(byte);
  // Room for two characters, so that any output but exactly one shows in the space left over.
  std::array<unsigned char, 8> out{};
  char* in = &in_byte;
  char* put = reinterpret_cast<char*>(out.data());
  std::size_t in_left = 1, out_left = out.size();
  const std::size_t result = iconv(converter, &in, &in_left, &put, &out_left);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || out_left != out.size() - 4) return std::nullopt;
  // Puts the little-endian bytes together: cp866 byte 0x80 comes out as 10 04 00 00, which gives
  // U+0410.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(utf8_codec, standard_code_pages_agree_with_the_system_converter) {
  // Indexed by encoding, so the names must stand in the order of the registry's indices.
  const char* code_pages[] = {"CP866", "CP1251", "KOI8-R", "ISO-8859-5", "MAC-CYRILLIC"};
  for (int encoding = 0; encoding < guess_candidate_count; ++encoding) {
    const character_table characters = characters_of(encoding);
    int undefined = 0;
    for (int byte = 0; byte < 256; ++byte) {
      const auto expected = iconv_character(code_pages[encoding], static_cast<std::uint8_t>(byte));
      if (expected) {
        EXPECT_EQ(characters[byte], *expected) << code_pages[encoding] << " byte " << byte;
      } else {
        ++undefined;
        EXPECT_EQ(characters[byte], byte) << code_pages[encoding] << ": undefined bytes are C1 controls";
      }
    }
    // The one gap is byte 0x98 of cp1251, which must stand for U+0098; with a character of its own
    // it can still make the round trip.
    EXPECT_EQ(undefined, encoding == cp1251_index ? 1 : 0) << code_pages[encoding];
  }
}

TEST(utf8_codec, faults_say_where_whatever_the_blocks) {
  using kind = utf8_fault::kind;
  struct example {
    const char* what;
    std::string input;
    int target;
    kind expected;
    std::uint64_t offset;
    std::string shown;  // of a broken sequence: up to the byte that breaks it
    char32_t character;
  };
  // The offset is that of the sequence's first byte, not of the byte that breaks it. In the
  // surrogate example а takes offsets 0 and 1, and ED stands at 2. After ED only 80 to 9F may
  // follow, so A0 breaks the sequence: ED A0 is shown and the final 80 is not.
  const example examples[] = {
      {"a lead byte without its continuation", "ab\xC3(", koi8r_index, kind::invalid, 2, "\xC3(", 0},
      {"a stray continuation byte", "\xD0\xB0\x80", koi8r_index, kind::invalid, 2, "\x80", 0},
      {"an overlong slash", "x\xC0\xAF", koi8r_index, kind::invalid, 1, "\xC0", 0},
      {"an overlong three-byte form", "\xE0\x80\xAF", utf8_index, kind::invalid, 0, "\xE0\x80", 0},
      {"an encoded surrogate", "\xD0\xB0\xED\xA0\x80", cp866_index, kind::invalid, 2, "\xED\xA0", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", utf8_index, kind::invalid, 0, "\xF4\x90", 0},
      {"a byte no UTF-8 has", "\xFF", cp866_index, kind::invalid, 0, "\xFF", 0},
      {"cut inside the last letter", "\xD0\xB0\xD0", koi8r_index, kind::invalid, 2, "\xD0", 0},
      {"é is no koi8-r character", "caf\xC3\xA9", koi8r_index, kind::unrepresentable, 3, "\xC3\xA9", 0xE9},
      {"№ is no koi8-r character", "\xE2\x84\x96 5", koi8r_index, kind::unrepresentable, 0, "\xE2\x84\x96", 0x2116},
      {"cp866 has no C1 control", "\xC2\x98", cp866_index, kind::unrepresentable, 0, "\xC2\x98", 0x98},
      {"nor has ascii, through cp866", "\xC2\x98", ascii_index, kind::unrepresentable, 0, "\xC2\x98", 0x98},
      {"beyond the 16-bit plane", "\xF0\x9F\x98\x80", cp1251_index, kind::unrepresentable, 0, "\xF0\x9F\x98\x80",
       0x1F600},
      {"a byte-order mark inside the text", "a\xEF\xBB\xBF", cp1251_index, kind::unrepresentable, 1, "\xEF\xBB\xBF",
       0xFEFF},
  };
  for (const example& e : examples) {
    const bytes input = bytes_from(e.input);
    // In blocks of one byte a fault shows in a later call than the one that brought the sequence's
    // first byte, yet the offset must be the same.
    for (const std::size_t block : {std::size_t{1}, input.size()}) {
      const decoded result = from_utf8(e.target, input, block);
      EXPECT_FALSE(result.ok) << e.what;
      EXPECT_EQ(result.fault.what, e.expected) << e.what;
      EXPECT_EQ(result.fault.offset, e.offset) << e.what << " in blocks of " << block;
      if (e.expected == kind::invalid) {
        EXPECT_EQ(result.fault.bytes, e.shown) << e.what;
      }
      // For a broken sequence there is no character, and the field must still be 0.
      EXPECT_EQ(result.fault.character, e.character) << e.what;
    }
  }
  // A faulty block writes nothing, and nothing more is taken after it.
  utf8_decoder decoder(koi8r_index);
  bytes out;
  const auto decode = [&](std::string_view text) {
    return decoder.decode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), out);
  };
  // Writes а as C1 and holds back the lone D0 for the next block.
  EXPECT_TRUE(decode("\xD0\xB0\xD0"));
  // B1 completes б and D0 B2 is в, but the stray 80 then fails the block, so neither letter may
  // stay in `out`.
  EXPECT_FALSE(decode("\xB1\xD0\xB2\x80"));
  // Plain ASCII would be valid by itself; it is refused because the decoder has already failed.
  EXPECT_FALSE(decode("ok"));
  EXPECT_EQ(out, bytes{0xC1});
}

TEST(utf8_codec, a_byte_order_mark_at_the_start_is_dropped_for_the_fourteen_only) {
  // Blocks of two bytes cut the mark after EF BB, so it has to be recognised across calls.
  const bytes marked = bytes_from("\xEF\xBB\xBF\xD0\xB0");
  EXPECT_EQ(from_utf8(cp866_index, marked, 2).out, bytes{0xA0});
  EXPECT_EQ(from_utf8(utf8_index, marked, 2).out, marked);
}

TEST(utf8_codec, offsets_count_across_blocks) {
  std::string text(100, 'a');
  text += "\xD0\xB0\xD0";  // а, then a lead byte cut off by the end
  text += "z";
  // The fifteenth block starts at offset 98 and holds the faulty D0 as its fifth byte, hence 98 +
  // 4 = 102. The z breaks the sequence, not the end of the input, so it is shown too.
  const decoded result = from_utf8(koi8r_index, bytes_from(text), 7);
  EXPECT_EQ(result.fault.what, utf8_fault::kind::invalid);
  EXPECT_EQ(result.fault.offset, 102u);
  EXPECT_EQ(result.fault.bytes, "\xD0z");
}

}  // namespace
}  // namespace encsniff
