/*
 * Turns a wanted string into byte masks and runs them over a file in blocks to find where it is
 * spelled. search_pattern gathers the spellings of each character and marks which bytes may stand
 * at each place. find_text reads blocks through text_rows, each_spelling sifts them with the
 * masks, and spelled_at confirms every candidate. A pattern must be findable before its masks are
 * used.
 */
#include "viewer/text_search.h"

#include <algorithm>
#include <cstring>

#include "viewer/text_rows.h"

namespace viewer {

namespace {

constexpr std::size_t search_block = 1 << 20;

}  // namespace

std::u32string case_forms(char32_t c) {
  std::u32string forms(1, c);
  // Tests `c` against both the small letters and the capitals `distance` below them. The ranges do
  // not overlap, so at most one other form is added.
  const auto other = [&](char32_t lower_first, char32_t count, char32_t distance) {
    if (c >= lower_first && c < lower_first + count) forms += c - distance;
    if (c >= lower_first - distance && c < lower_first - distance + count) forms += c + distance;
  };
  other(U'a', 26, 0x20);
  other(U'а', 32, 0x20);  // а to я, А to Я
  other(U'ѐ', 16, 0x50);  // ѐ to џ (ё among them), Ѐ to Џ
  return forms;
}

search_pattern::search_pattern(std::u32string_view wanted, text_encoding encoding) {
  findable_ = !wanted.empty();
  for (const char32_t c : wanted) {
    place at{length_, {}};
    for (const char32_t form : case_forms(c)) {
      const std::optional<std::string> spelled = encoded(encoding, form);
      // A spelling of another length than the first is dropped, since the offsets of all later
      // characters rest on one length per place.
      if (spelled && (at.spellings.empty() || spelled->size() == at.spellings.front().size()))
        at.spellings.push_back(*spelled);
    }
    if (at.spellings.empty()) {
      findable_ = false;
      return;
    }
    length_ += at.spellings.front().size();
    places_.push_back(std::move(at));
  }
  // One 64-bit word holds the state, so a longer pattern is sifted by its first 64 bytes and
  // spelled_at compares the rest.
  masked_ = std::min<std::size_t>(length_, 64);
  for (const place& at : places_)
    for (const std::string& spelling : at.spellings)
      for (std::size_t i = 0; i < spelling.size() && at.offset + i < masked_; ++i)
        masks_[static_cast<std::uint8_t>(spelling[i])] |= std::uint64_t{1} << (at.offset + i);
}

// Reads length() bytes from `at`. The masks alone would let the first byte of one case pair with
// the second of the other, such as D0 80 for D0 A0 or D1 80.
bool search_pattern::spelled_at(const std::uint8_t* at) const {
  return std::all_of(places_.begin(), places_.end(), [&](const place& p) {
    return std::any_of(p.spellings.begin(), p.spellings.end(), [&](const std::string& spelling) {
      return std::memcmp(at + p.offset, spelling.data(), spelling.size()) == 0;
    });
  });
}

namespace {

// Every start in [0, starts) of `block` (which holds the pattern's length
// less one byte more) where the pattern is spelled, to `found` in order,
// until it says no more.
template <class Sink>
void each_spelling(const search_pattern& pattern, const std::uint8_t* block, std::size_t starts, Sink found) {
  const std::vector<std::uint64_t>& masks = pattern.masks();
  const std::uint64_t last = std::uint64_t{1} << (pattern.masked() - 1);
  const std::size_t end = starts + pattern.masked() - 1;
  std::uint64_t state = 0;
  for (std::size_t i = 0; i < end; ++i) {
    // Bit i stays set when the last i + 1 bytes fit places 0 to i; the 1 shifted in opens a new
    // attempt at every byte. With four places, bit 3 set at i = 3 means a candidate at 0.
    state = (state << 1 | 1) & masks[block[i]];
    if ((state & last) == 0) continue;
    const std::size_t start = i + 1 - pattern.masked();
    if (pattern.spelled_at(block + start) && !found(start)) return;
  }
}

}  // namespace

std::optional<found_text> find_text(text_rows& rows, const search_pattern& pattern, std::int64_t from, bool forward,
                                    const search_progress& keep_going) {
  if (!pattern.findable()) return std::nullopt;
  const auto length = static_cast<std::int64_t>(pattern.length());
  std::vector<std::uint8_t> block(search_block + pattern.length());
  const auto block_bytes = static_cast<std::int64_t>(search_block);
  // Each block is read with the pattern's length less one byte past it, so
  // that a string across two blocks is found in the first.
  const auto search_block_at = [&](std::int64_t at, std::int64_t starts_end, bool first_only) {
    const std::int64_t wanted = std::min(starts_end - at + length - 1, rows.size() - at);
    const std::size_t got = wanted > 0 ? rows.read(at, block.data(), static_cast<std::size_t>(wanted)) : 0;
    std::optional<std::int64_t> hit;
    // Too few bytes for one whole pattern, at the end of the file or after a short read, give no
    // hit.
    if (static_cast<std::int64_t>(got) < length) return hit;
    const auto starts =
        static_cast<std::size_t>(std::min<std::int64_t>(starts_end - at, static_cast<std::int64_t>(got) - length + 1));
    each_spelling(pattern, block.data(), starts, [&](std::size_t start) {
      hit = at + static_cast<std::int64_t>(start);
      // Going back, the scan runs on so that `hit` ends as the last place in the block.
      return !first_only;
    });
    return hit;
  };
  if (forward) {
    for (std::int64_t at = std::max<std::int64_t>(from, 0); at + length <= rows.size(); at += block_bytes) {
      if (const auto hit = search_block_at(at, at + block_bytes, true)) return found_text{*hit, length};
      if (at + block_bytes + length <= rows.size() && !keep_going(at + block_bytes)) return std::nullopt;
    }
    return std::nullopt;
  }
  // `end` is exclusive for starts only: a string may begin before `from` and run past it.
  for (std::int64_t end = std::min(from, rows.size()); end > 0; end -= block_bytes) {
    const std::int64_t at = std::max<std::int64_t>(end - block_bytes, 0);
    if (const auto hit = search_block_at(at, end, false)) return found_text{*hit, length};
    if (at > 0 && !keep_going(at)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace viewer
