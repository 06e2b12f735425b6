// links: encsniff_core
// The quoted-printable decoder sees its input in whatever blocks the reads
// happen to give: any split gives the bytes the whole input gives at once,
// and decoding never makes the text longer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "encsniff/quoted_printable.h"
#include "fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::size_t cuts = provider.ConsumeIntegralInRange<std::size_t>(0, 16);
  std::vector<std::size_t> block_sizes;
  for (std::size_t i = 0; i < cuts; ++i) block_sizes.push_back(provider.ConsumeIntegralInRange<std::size_t>(0, 8));
  const std::vector<std::uint8_t> input = provider.ConsumeRemainingBytes<std::uint8_t>();

  std::string whole;
  encsniff::quoted_printable_decoder at_once;
  at_once.decode(input.data(), input.size(), whole);
  at_once.finish(whole);
  fuzz::require(whole.size() <= input.size());

  std::string split;
  encsniff::quoted_printable_decoder in_blocks;
  std::size_t position = 0;
  for (const std::size_t wanted : block_sizes) {
    const std::size_t count = std::min(wanted, input.size() - position);
    in_blocks.decode(input.data() + position, count, split);
    position += count;
  }
  in_blocks.decode(input.data() + position, input.size() - position, split);
  in_blocks.finish(split);
  fuzz::require(split == whole);
  return 0;
}
