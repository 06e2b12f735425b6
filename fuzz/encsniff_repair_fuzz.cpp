// links: encsniff_core
// The repair's undoing is exact. A text is made from the input's bytes
// (ASCII, Cyrillic, Latin-1 signs and the odd replacement character) and a
// chain from its first bytes: a chain that garbles the text without loss
// is undone into the text itself; and whatever chain the search finds in
// any text, a repair it would apply, done again, gives back that text.
// The input's bytes repaired as a file in UTF-8 and in cp1251 keep their
// lines, and every line of ASCII alone byte for byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "encsniff/registry.h"
#include "encsniff/repair_chain.h"
#include "encsniff/repair_search.h"
#include "encsniff/text_repairer.h"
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

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

bool is_ascii(const std::string& line) {
  return std::none_of(line.begin(), line.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
}

void require_lines_kept(const std::string& file, int encoding) {
  text_repairer repairer(encoding);
  std::vector<std::uint8_t> out;
  // In two blocks, so that a line may be cut by the first one's end.
  const std::size_t half = file.size() / 2;
  repairer.repair(reinterpret_cast<const std::uint8_t*>(file.data()), half, out);
  repairer.repair(reinterpret_cast<const std::uint8_t*>(file.data()) + half, file.size() - half, out);
  repairer.finish(out);
  const auto before = lines_of(file), after = lines_of(std::string(out.begin(), out.end()));
  fuzz::require(before.size() == after.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    if (is_ascii(before[i])) fuzz::require(after[i] == before[i]);
  if (!repairer.changed()) fuzz::require(after == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const chain made = chain_from(provider);
  const std::string file = provider.ConsumeRemainingBytesAsString();
  if (file.size() > 4096) return 0;
  require_lines_kept(file, utf8_index);
  require_lines_kept(file, cp1251_index);
  std::u32string text;
  for (const char byte : file) text += character_of(static_cast<std::uint8_t>(byte));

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
