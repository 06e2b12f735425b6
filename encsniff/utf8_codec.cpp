/*
 * Converts single-byte text to UTF-8 and UTF-8 back to a single-byte encoding, both through tables
 * built in the constructors. The encoder keeps no state between calls. The decoder takes a text in
 * blocks: it carries a sequence cut by a block's end over to the next call, counts the bytes
 * consumed so that a fault can be placed in the whole text, and stays failed after the first
 * fault. finish has to follow the last block, since only then is a sequence still waiting known to
 * be incomplete.
 */
#include "encsniff/utf8_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "encsniff/internal/utf8_sequence.h"
#include "encsniff/internal/utf8_tables.h"
#include "encsniff/registry.h"

namespace encsniff {

namespace {

constexpr char32_t byte_order_mark = 0xFEFF;

}  // namespace

utf8_encoder::utf8_encoder(int encoding) {
  const character_table characters = characters_of(encoding);
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = characters[byte];
    std::array<std::uint8_t, 4> sequence{};
    const auto length = static_cast<std::uint8_t>(write_sequence(c, sequence));
    // The store in `encode` copies the word as it lies in memory.
    if constexpr (std::endian::native == std::endian::big) std::reverse(sequence.begin(), sequence.end());
    // The first byte of the sequence goes lowest: U+0410 is D0 90 and packs to 0x90D0, which a
    // little-endian store lays down as D0 90 00 00.
    packed_[byte] = static_cast<std::uint32_t>(sequence[0] | sequence[1] << 8 | sequence[2] << 16 | sequence[3] << 24);
    length_[byte] = length;
  }
}

void utf8_encoder::encode(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out) const {
  const std::size_t start = out.size();
  // Three bytes at most per character, and room for the last store's fourth.
  out.resize(start + 3 * count + 1);
  std::uint8_t* put = out.data() + start;
  for (std::size_t i = 0; i < count; ++i) {
    // Four bytes are stored whatever the length, which spares a branch. The cursor moves by the
    // true length, so the next store or the final resize disposes of the surplus.
    std::memcpy(put, &packed_[bytes[i]], sizeof(std::uint32_t));
    put += length_[bytes[i]];
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
}

utf8_decoder::utf8_decoder(int target) : keep_(target == utf8_index) {
  if (keep_) return;
  std::array<std::int16_t, 256> empty;
  empty.fill(-1);
  // Page 0 stays all -1 and serves every high byte under which the target has no character; it
  // must be pushed first, since 0 in page_of_ also means that no page has been made.
  pages_.push_back(empty);
  const character_table characters = characters_of(target);
  for (int byte = 0; byte < 256; ++byte) {
    const char16_t c = characters[byte];
    // The reference points into page_of_, not pages_, so it survives the push_back below. U+0410
    // goes to the page for 0x04, cell 0x10.
    std::uint16_t& page = page_of_[c >> 8];
    if (page == 0) {
      page = static_cast<std::uint16_t>(pages_.size());
      pages_.push_back(empty);
    }
    pages_[page][c & 0xFF] = static_cast<std::int16_t>(byte);
  }
  // decode indexes this table with the eleven bits of a two-byte sequence, so it has to reach
  // U+07FF.
  for (char32_t c = 0; c < short_byte_of_.size(); ++c) short_byte_of_[c] = byte_of(c);
}

bool utf8_decoder::fail(utf8_fault::kind what, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count,
                        char32_t character) {
  fault_.what = what;
  fault_.offset = offset;
  // Copied, since the bytes may lie in the caller's block or in a local buffer of decode.
  fault_.bytes.assign(reinterpret_cast<const char*>(bytes), count);
  fault_.character = character;
  return false;
}

bool utf8_decoder::take(const std::uint8_t* at, const utf8_sequence& found, std::uint64_t offset, std::uint8_t*& put) {
  if (keep_) {
    std::memcpy(put, at, found.length);
    put += found.length;
    return true;
  }
  // A mark at the very start is dropped and counts as success. Later in the text it is looked up
  // like any other character.
  if (found.character == byte_order_mark && offset == 0) return true;
  const std::int16_t byte = byte_of(found.character);
  if (byte < 0) return fail(utf8_fault::kind::unrepresentable, offset, at, found.length, found.character);
  *put++ = static_cast<std::uint8_t>(byte);
  return true;
}

bool utf8_decoder::decode(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out) {
  if (fault_.what != utf8_fault::kind::none) return false;
  using status = utf8_sequence::status;
  const std::size_t start = out.size();
  // No sequence gives more bytes than it takes.
  out.resize(start + pending_count_ + count);
  std::uint8_t* put = out.data() + start;
  // Takes back all that this block has appended; the output of earlier blocks stays.
  const auto failed = [&] {
    out.resize(start);
    return false;
  };
  std::size_t i = 0;
  if (pending_count_ > 0) {
    std::array<std::uint8_t, 8> joined{};
    std::copy_n(pending_.begin(), pending_count_, joined.begin());
    const std::size_t added = std::min(count, pending_.size() - pending_count_);
    std::copy_n(bytes, added, joined.begin() + static_cast<std::ptrdiff_t>(pending_count_));
    const std::size_t available = pending_count_ + added;
    const utf8_sequence found = read_sequence(joined.data(), available);
    // consumed_ already includes the waiting bytes. If a first block of 10 bytes ended in a lone
    // D0, the sequence starts at 10 - 1 = 9.
    const std::uint64_t offset = consumed_ - pending_count_;
    if (found.state == status::broken) {
      fail(utf8_fault::kind::invalid, offset, joined.data(), found.length, 0);
      return failed();
    }
    if (found.state == status::cut) {
      // Still not whole: the block was shorter than what the sequence lacks.
      std::copy_n(joined.begin(), available, pending_.begin());
      pending_count_ = available;
      consumed_ += count;
      out.resize(start);
      return true;
    }
    if (!take(joined.data(), found, offset, put)) return failed();
    // Skips only what the sequence took from this block: with one byte waiting and a length of 2,
    // reading resumes at index 1. The waiting count must be cleared after this, not before.
    i = found.length - pending_count_;
    pending_count_ = 0;
  }
  while (i < count) {
    // The two common cases first, each in one lookup; the rest, faults
    // included, go the general way.
    const std::uint8_t byte = bytes[i];
    if (byte < 0x80) {
      const std::int16_t mapped = keep_ ? byte : short_byte_of_[byte];
      // A character the target lacks falls through to the general way, where take records the
      // fault.
      if (mapped >= 0) {
        *put++ = static_cast<std::uint8_t>(mapped);
        ++i;
        continue;
      }
    } else if (byte >= 0xC2 && byte < 0xE0 && i + 1 < count && (bytes[i + 1] & 0xC0) == 0x80) {
      if (keep_) {
        *put++ = byte;
        *put++ = bytes[i + 1];
        i += 2;
        continue;
      }
      // For D0 90 the index is 0x10 << 6 | 0x10, which is 0x410.
      const std::int16_t mapped = short_byte_of_[(byte & 0x1F) << 6 | (bytes[i + 1] & 0x3F)];
      if (mapped >= 0) {
        *put++ = static_cast<std::uint8_t>(mapped);
        i += 2;
        continue;
      }
    }
    // The byte order mark takes three bytes in UTF-8, so it always comes this way and take can
    // drop it.
    const utf8_sequence found = read_sequence(bytes + i, count - i);
    if (found.state == status::broken) {
      fail(utf8_fault::kind::invalid, consumed_ + i, bytes + i, found.length, 0);
      return failed();
    }
    if (found.state == status::cut) {
      // These bytes are counted in consumed_ below although they are not decoded yet; the next
      // call and finish subtract them again.
      pending_count_ = count - i;
      std::copy_n(bytes + i, pending_count_, pending_.begin());
      break;
    }
    if (!take(bytes + i, found, consumed_ + i, put)) return failed();
    i += found.length;
  }
  consumed_ += count;
  out.resize(static_cast<std::size_t>(put - out.data()));
  return true;
}

bool utf8_decoder::finish() {
  // An earlier fault is kept, and a second call changes nothing.
  if (fault_.what == utf8_fault::kind::none && pending_count_ > 0)
    fail(utf8_fault::kind::invalid, consumed_ - pending_count_, pending_.data(), pending_count_, 0);
  return fault_.what == utf8_fault::kind::none;
}

}  // namespace encsniff
