// links: encsniff_core
// The conversions to and from UTF-8 on random bytes in random blocks. Any
// text of any of the registry's encodings written as UTF-8 reads back as
// itself. Random input read as UTF-8 is taken exactly when the plain
// reference decoder takes it, and then passes unchanged, or, read into one
// of the registry's, writes back as the same UTF-8 (a leading byte-order mark
// aside). A fault writes nothing of its block, and everything before the
// sequence it names reads without one.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "encsniff/registry.h"
#include "encsniff/utf8_codec.h"
#include "fuzz/require.h"
#include "fuzz/utf8_reference.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Feeds `input` to `decoder` in the given block sizes, the rest at once.
// Gives whether it all read, with `out` holding what was written.
bool decode_in_blocks(encsniff::utf8_decoder& decoder, const bytes& input, const std::vector<std::size_t>& blocks,
                      bytes& out) {
  std::size_t position = 0;
  for (std::size_t b = 0; b <= blocks.size(); ++b) {
    const std::size_t count = b < blocks.size() ? std::min(blocks[b], input.size() - position) : input.size() - position;
    const std::size_t before = out.size();
    if (!decoder.decode(input.data() + position, count, out)) {
      fuzz::require(out.size() == before);
      return false;
    }
    position += count;
  }
  return decoder.finish();
}

bool reads_whole(int target, const bytes& input) {
  encsniff::utf8_decoder decoder(target);
  bytes out;
  return decode_in_blocks(decoder, input, {}, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const int encoding = provider.ConsumeIntegralInRange<int>(0, encsniff::encoding_count - 1);
  const int target = provider.ConsumeIntegralInRange<int>(0, encsniff::utf8_index);
  std::vector<std::size_t> blocks(provider.ConsumeIntegralInRange<std::size_t>(0, 12));
  for (std::size_t& block : blocks) block = provider.ConsumeIntegralInRange<std::size_t>(0, 40);
  const bytes input = provider.ConsumeRemainingBytes<std::uint8_t>();

  // Any bytes of `encoding`, to UTF-8 in blocks and back.
  const encsniff::utf8_encoder encoder(encoding);
  bytes utf8;
  std::size_t position = 0;
  for (const std::size_t block : blocks) {
    const std::size_t count = std::min(block, input.size() - position);
    encoder.encode(input.data() + position, count, utf8);
    position += count;
  }
  encoder.encode(input.data() + position, input.size() - position, utf8);
  fuzz::require(fuzz::decodes_as_utf8(utf8));
  encsniff::utf8_decoder back(encoding);
  bytes restored;
  fuzz::require(decode_in_blocks(back, utf8, blocks, restored));
  fuzz::require(restored == input);

  // The input itself read as UTF-8 into `target`.
  encsniff::utf8_decoder decoder(target);
  bytes out;
  const bool read = decode_in_blocks(decoder, input, blocks, out);
  if (target == encsniff::utf8_index) fuzz::require(read == fuzz::decodes_as_utf8(input));
  if (read && target == encsniff::utf8_index) fuzz::require(out == input);
  if (read && target != encsniff::utf8_index) {
    bytes again;
    encsniff::utf8_encoder(target).encode(out.data(), out.size(), again);
    const bool marked = input.size() >= 3 && input[0] == 0xEF && input[1] == 0xBB && input[2] == 0xBF;
    fuzz::require(std::equal(again.begin(), again.end(), input.begin() + (marked ? 3 : 0), input.end()));
  }
  if (!read) {
    const encsniff::utf8_fault& fault = decoder.fault();
    fuzz::require(fault.what != encsniff::utf8_fault::kind::none);
    fuzz::require(fault.offset < input.size() && !fault.bytes.empty());
    fuzz::require(std::equal(fault.bytes.begin(), fault.bytes.end(), input.begin() + static_cast<std::ptrdiff_t>(fault.offset),
                             [](char shown, std::uint8_t byte) { return static_cast<std::uint8_t>(shown) == byte; }));
    fuzz::require(reads_whole(target, bytes(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(fault.offset))));
  }
  return 0;
}
