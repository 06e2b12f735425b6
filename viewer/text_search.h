// Searching a file of any size for a string in the file's encoding,
// Russian and Latin letters in either case: a block at a time through one
// buffer, so that memory stays flat, a byte at a step over the whole
// pattern's alternatives at once (each place's possible bytes as a mask),
// every place found so checked against the letters' spellings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/text_encoding.h"

namespace viewer {

class text_rows;

struct found_text {
  std::int64_t start = 0;
  std::int64_t length = 0;
};

class search_pattern {
 public:
  search_pattern(std::u32string_view wanted, text_encoding encoding);
  // False when the encoding cannot spell a character of it, or it is empty.
  bool findable() const { return findable_; }
  std::size_t length() const { return length_; }
  // Whether the pattern is spelled at `at`, length() bytes on.
  bool spelled_at(const std::uint8_t* at) const;

  // The masks of the first masked() places: bit i of masks()[b] is set when
  // byte b may stand at place i.
  std::size_t masked() const { return masked_; }
  const std::vector<std::uint64_t>& masks() const { return masks_; }

 private:
  struct place {
    std::size_t offset;
    std::vector<std::string> spellings;  // of one length
  };
  std::vector<place> places_;
  std::vector<std::uint64_t> masks_ = std::vector<std::uint64_t>(256);
  std::size_t length_ = 0, masked_ = 0;
  bool findable_ = true;
};

// Told how far the search has got (a file position); false stops it.
using search_progress = std::function<bool(std::int64_t reached)>;

// The first place at or after `from` (forward) or the last before it
// (back) where the pattern is spelled; nothing when there is none or the
// search was stopped.
std::optional<found_text> find_text(text_rows& rows, const search_pattern& pattern, std::int64_t from, bool forward,
                                    const search_progress& keep_going);

// The letters `c` matches: itself and the other case of a Russian or
// Latin letter.
std::u32string case_forms(char32_t c);

}  // namespace viewer
