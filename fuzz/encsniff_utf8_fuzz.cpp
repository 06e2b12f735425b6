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
#include "fuzz/utf8_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::size_t cuts = provider.ConsumeIntegralInRange<std::size_t>(0, 16);
  std::vector<std::size_t> block_sizes;
  for (std::size_t i = 0; i < cuts; ++i) block_sizes.push_back(provider.ConsumeIntegralInRange<std::size_t>(0, 80));
  const std::vector<std::uint8_t> input = provider.ConsumeRemainingBytes<std::uint8_t>();

  encsniff::utf8_validity at_once;
  at_once.feed(input.data(), input.size());
  fuzz::require(at_once.valid() == fuzz::decodes_as_utf8(input));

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
