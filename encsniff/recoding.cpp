/*
 * Converts blocks between two encodings by one of three means, chosen once in the constructor: a
 * byte table, an encoder to UTF-8 or a decoder from UTF-8. The table rewrites the caller's block
 * in place, while the other two refill converted_, so a returned span must be used before the next
 * convert.
 */
#include "encsniff/internal/recoding.h"

namespace encsniff {

namespace {

std::variant<recode_table, utf8_encoder, utf8_decoder> conversion_between(int from, int to) {
  if (from == utf8_index) return utf8_decoder(to);
  if (to == utf8_index) return utf8_encoder(from);
  return make_table(from, to);
}

const utf8_fault no_fault;

}  // namespace

recoding::recoding(int from, int to) : how_(conversion_between(from, to)) {}

std::optional<std::span<const std::uint8_t>> recoding::convert(std::uint8_t* bytes, std::size_t count) {
  if (const auto* table = std::get_if<recode_table>(&how_)) {
    for (std::size_t i = 0; i < count; ++i) bytes[i] = (*table)[bytes[i]];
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
  // Only the decoder can object at the end of input; the other two have nothing to finish.
  return !decoder || decoder->finish();
}

const utf8_fault& recoding::fault() const {
  const auto* decoder = std::get_if<utf8_decoder>(&how_);
  return decoder ? decoder->fault() : no_fault;
}

}  // namespace encsniff
