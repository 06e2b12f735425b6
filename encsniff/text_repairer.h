// The repair of a whole text, read in blocks: each line is judged on its
// own, so that a text garbled from some point on, or in a few stretches,
// has each stretch undone and the rest left byte for byte as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "encsniff/repair_chain.h"
#include "encsniff/text_code.h"

namespace encsniff {

// Lines `first_line` to `last_line` (from 1) share the chain `found`; lines
// of ASCII alone between them, which no chain changes, do not part them.
// Undone unless `lost` says what could not be given back (a replacement
// character on the way, or a character the text's encoding cannot hold),
// in which case they are left as they are.
struct repaired_stretch {
  std::uint64_t first_line = 0, last_line = 0;
  chain found;
  std::size_t lost = 0;
  bool undone() const { return lost == 0; }
};

class text_repairer {
 public:
  // `encoding`: the text's own, a registry index or `utf8_index`; the
  // result is written in it too.
  explicit text_repairer(int encoding, int longest_chain = 2);

  // Appends to `out` what `bytes` become; a line cut by the block's end
  // waits for the next block.
  void repair(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out);
  void finish(std::vector<std::uint8_t>& out);

  const std::vector<repaired_stretch>& stretches() const { return stretches_; }
  bool changed() const;
  // One chain for every line that has more than ASCII.
  bool whole() const { return !right_lines_ && stretches_.size() == 1; }

 private:
  void take_line(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out);
  void note(const chain& found, std::size_t lost);

  text_code code_;
  int longest_chain_;
  std::vector<std::uint8_t> pending_;
  std::u32string characters_;
  std::vector<std::uint8_t> written_;
  std::uint64_t line_ = 0;
  // The last line judged, ASCII alone aside, and whether one was right.
  std::uint64_t last_judged_ = 0;
  bool right_lines_ = false;
  std::vector<repaired_stretch> stretches_;
};

// What the user is told of one chain: "CHAIN" for the `whole` text,
// "lines 3 to 9: CHAIN", or for a chain found in several stretches
// "4 stretches from line 3 to line 90: CHAIN"; with all it would lose.
struct chain_report {
  std::string name;
  std::size_t lost = 0;
  bool undone() const { return lost == 0; }
};
// One report a chain (undone or not), in the order first found.
std::vector<chain_report> chain_reports(const std::vector<repaired_stretch>& stretches, bool whole,
                                        std::string_view saved_as);

}  // namespace encsniff
