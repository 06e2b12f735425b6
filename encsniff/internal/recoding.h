// How the bytes of a pass become the output's: the one-to-one table
// between two of the registry's encodings, or a conversion to or from UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "encsniff/registry.h"
#include "encsniff/utf8_codec.h"

namespace encsniff {

// A one-to-one table applied two bytes at a time, through a table of all
// 65536 pairs made from it: half the lookups of a byte at a time.
class pair_table {
 public:
  explicit pair_table(const recode_table& single);
  void apply(std::uint8_t* bytes, std::size_t count) const;

 private:
  recode_table single_;
  std::vector<std::uint16_t> pairs_;
};

class recoding {
 public:
  // Registry indexes, or `utf8_index`.
  recoding(int from, int to);

  // The output of one block; `bytes` may be overwritten. None at a fault,
  // and then for every block after it.
  std::optional<std::span<const std::uint8_t>> convert(std::uint8_t* bytes, std::size_t count);
  // After the last block: false at a fault (UTF-8 left unfinished).
  bool finish();
  // Why a conversion from UTF-8 stopped; kind `none` otherwise.
  const utf8_fault& fault() const;

 private:
  std::variant<pair_table, utf8_encoder, utf8_decoder> how_;
  std::vector<std::uint8_t> converted_;
};

}  // namespace encsniff
