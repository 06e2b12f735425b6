#include "encsniff/internal/recoding.h"

#include <cstring>

namespace encsniff {

namespace {

std::variant<pair_table, utf8_encoder, utf8_decoder> conversion_between(int from, int to) {
  if (from == utf8_index) return utf8_decoder(to);
  if (to == utf8_index) return utf8_encoder(from);
  return pair_table(make_table(from, to));
}

const utf8_fault no_fault;

}  // namespace

// A pair is looked up by its value as the machine loads it and stored back
// the same way, so the table serves either byte order.
pair_table::pair_table(const recode_table& single) : single_(single), pairs_(65536) {
  for (std::size_t pair = 0; pair < pairs_.size(); ++pair)
    pairs_[pair] = static_cast<std::uint16_t>(single[pair & 0xFF] | single[pair >> 8] << 8);
}

void pair_table::apply(std::uint8_t* bytes, std::size_t count) const {
  const std::uint16_t* pairs = pairs_.data();
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    word = std::uint64_t{pairs[word & 0xFFFF]} | std::uint64_t{pairs[(word >> 16) & 0xFFFF]} << 16 |
           std::uint64_t{pairs[(word >> 32) & 0xFFFF]} << 32 | std::uint64_t{pairs[word >> 48]} << 48;
    std::memcpy(bytes + i, &word, sizeof word);
  }
  for (; i < count; ++i) bytes[i] = single_[bytes[i]];
}

recoding::recoding(int from, int to) : how_(conversion_between(from, to)) {}

std::optional<std::span<const std::uint8_t>> recoding::convert(std::uint8_t* bytes, std::size_t count) {
  if (const auto* table = std::get_if<pair_table>(&how_)) {
    table->apply(bytes, count);
    return std::span<const std::uint8_t>(bytes, count);
  }
  converted_.clear();
  if (const auto* encoder = std::get_if<utf8_encoder>(&how_))
    encoder->encode(bytes, count, converted_);
  else if (!std::get<utf8_decoder>(how_).decode(bytes, count, converted_))
    return std::nullopt;
  return std::span<const std::uint8_t>(converted_);
}

bool recoding::finish() {
  auto* decoder = std::get_if<utf8_decoder>(&how_);
  return !decoder || decoder->finish();
}

const utf8_fault& recoding::fault() const {
  const auto* decoder = std::get_if<utf8_decoder>(&how_);
  return decoder ? decoder->fault() : no_fault;
}

}  // namespace encsniff
