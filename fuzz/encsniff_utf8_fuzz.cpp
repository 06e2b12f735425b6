// links: encsniff_core
// The UTF-8 test of the guess, which judges each byte by its neighbours
// alone, agrees with a plain decoder that walks the text sequence by
// sequence, in whatever blocks the reads happen to give.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "encsniff/guess_utf8.h"
#include "fuzz/require.h"

namespace {

bool decodes_as_utf8(const std::vector<std::uint8_t>& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::uint8_t lead = text[i];
    std::size_t length = 1;
    std::uint32_t code = lead;
    if (lead >= 0x80) {
      if ((lead >> 5) == 0x6) {
        length = 2;
        code = lead & 0x1F;
      } else if ((lead >> 4) == 0xE) {
        length = 3;
        code = lead & 0x0F;
      } else if ((lead >> 3) == 0x1E) {
        length = 4;
        code = lead & 0x07;
      } else {
        return false;
      }
      if (i + length > text.size()) return false;
      for (std::size_t k = 1; k < length; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) return false;
        code = code << 6 | (text[i + k] & 0x3F);
      }
      constexpr std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::size_t cuts = provider.ConsumeIntegralInRange<std::size_t>(0, 16);
  std::vector<std::size_t> block_sizes;
  for (std::size_t i = 0; i < cuts; ++i) block_sizes.push_back(provider.ConsumeIntegralInRange<std::size_t>(0, 80));
  const std::vector<std::uint8_t> input = provider.ConsumeRemainingBytes<std::uint8_t>();

  encsniff::utf8_validity at_once;
  at_once.feed(input.data(), input.size());
  fuzz::require(at_once.valid() == decodes_as_utf8(input));

  encsniff::utf8_validity in_blocks;
  std::size_t position = 0;
  for (const std::size_t wanted : block_sizes) {
    const std::size_t count = std::min(wanted, input.size() - position);
    in_blocks.feed(input.data() + position, count);
    position += count;
  }
  in_blocks.feed(input.data() + position, input.size() - position);
  fuzz::require(in_blocks.valid() == at_once.valid());
  return 0;
}
