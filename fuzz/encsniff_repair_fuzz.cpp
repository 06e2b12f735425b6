// links: encsniff_core
// The repair's undoing is exact. A text is made from the input's bytes
// (ASCII, Cyrillic, Latin-1 signs and the odd replacement character) and a
// chain from its first bytes: a chain that garbles the text without loss
// is undone into the text itself; and whatever chain the search finds in
// any text, a repair it would apply, done again, gives back that text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "encsniff/repair_chain.h"
#include "encsniff/repair_search.h"
#include "fuzz/require.h"

namespace {

using namespace encsniff;

step_code code_from(FuzzedDataProvider& data) {
  return static_cast<step_code>(data.ConsumeIntegralInRange<int>(0, step_code_count - 1));
}

chain chain_from(FuzzedDataProvider& data) {
  chain made;
  made.length = data.ConsumeIntegralInRange<int>(1, 2);
  for (int step = 0; step < made.length; ++step)
    made.steps[static_cast<std::size_t>(step)] = {code_from(data), code_from(data)};
  return made;
}

char32_t character_of(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return 0x0400 + (byte - 0x80);  // Cyrillic, Russian and not
  if (byte < 0xF8) return 0x00A0 + (byte - 0xC0);  // Latin-1 signs and letters
  if (byte < 0xFC) return 0x2013 + (byte - 0xF8);  // dashes, quotes
  return 0xFFFD;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const chain made = chain_from(provider);
  std::u32string text;
  for (const std::uint8_t byte : provider.ConsumeRemainingBytes<std::uint8_t>()) text += character_of(byte);
  if (text.size() > 4096) return 0;

  const undone_text garbled = redo_chain(made, text);
  if (garbled.lost == 0) {
    const undone_text back = undo_chain(made, garbled.text);
    fuzz::require(back.lost == 0 && back.text == text);
  }

  const stretch_verdict verdict = judge_stretch(text);
  if (verdict.found.length > 0 && verdict.repaired.lost == 0) {
    const undone_text again = redo_chain(verdict.found, verdict.repaired.text);
    fuzz::require(again.lost == 0 && again.text == text);
  }
  return 0;
}
