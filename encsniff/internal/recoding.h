// How the bytes of a pass become the output's: the one-to-one table
// between two of the fourteen encodings, or a conversion to or from UTF-8.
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
  std::variant<recode_table, utf8_encoder, utf8_decoder> how_;
  std::vector<std::uint8_t> converted_;
};

}  // namespace encsniff
