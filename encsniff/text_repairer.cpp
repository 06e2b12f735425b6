#include "encsniff/text_repairer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "encsniff/internal/russian_model.h"
#include "encsniff/repair_search.h"

namespace encsniff {

namespace {

// A line longer than this is judged in pieces, cut after a blank where
// there is one, so that memory stays flat on a text with no line breaks.
constexpr std::size_t longest_stretch = 64 * 1024;

std::size_t piece_end(const std::uint8_t* bytes, std::size_t count) {
  if (count <= longest_stretch) return count;
  for (std::size_t end = longest_stretch; end > longest_stretch / 2; --end)
    if (bytes[end - 1] == ' ') return end;
  return longest_stretch;
}

// A line that reads right up to a word and is garbled from there on (a
// broken quote pasted after a right sentence): the tail from that word on
// is judged on its own. The word is one with an odd character, the first
// few such words tried in turn, since a right head may have a few too.
std::optional<stretch_verdict> judge_tail(std::u32string_view line, const chain* preferred, int longest_chain) {
  constexpr int tries = 4;
  text_cost cost;
  std::size_t at = 0;
  for (int tried = 0; tried < tries; ++tried) {
    const std::int64_t odd_before = cost.odd();
    while (at < line.size() && cost.odd() == odd_before) cost.add(line[at++]);
    if (cost.odd() == odd_before) return std::nullopt;
    const std::size_t blank = line.find_last_of(U" \t", at - 1);
    if (blank == std::u32string_view::npos || blank == 0) continue;
    const std::u32string_view head = line.substr(0, blank + 1);
    if (!weighed(head).mostly_right()) return std::nullopt;
    // A tail that reads nearly right has only a stray odd word; one that
    // two steps garbled is odd nearly everywhere.
    const std::u32string_view rest = line.substr(blank + 1);
    const text_cost rest_cost = weighed(rest);
    if (rest_cost.mostly_right()) continue;
    stretch_verdict tail = judge_stretch(rest, preferred, rest_cost.mostly_odd() ? longest_chain : 1);
    if (tail.found.length == 0) continue;
    tail.repaired.text.insert(0, head);
    tail.cost += cost_of(head);
    return tail;
  }
  return std::nullopt;
}

}  // namespace

text_repairer::text_repairer(int encoding, int longest_chain)
    : code_(text_code_of(encoding)), longest_chain_(longest_chain) {}

bool text_repairer::changed() const {
  return std::any_of(stretches_.begin(), stretches_.end(), [](const repaired_stretch& s) { return s.undone(); });
}

void text_repairer::note(const chain& found, std::size_t lost) {
  const bool follows = !stretches_.empty() && stretches_.back().last_line == last_judged_;
  last_judged_ = line_;
  if (follows) {
    repaired_stretch& last = stretches_.back();
    if (last.found == found && last.undone() == (lost == 0)) {
      last.last_line = line_;
      last.lost += lost;
      return;
    }
  }
  stretches_.push_back({line_, line_, found, lost});
}

void text_repairer::take_line(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out) {
  const auto copy = [&] { out.insert(out.end(), bytes, bytes + count); };
  if (std::none_of(bytes, bytes + count, [](std::uint8_t b) { return b >= 0x80; })) return copy();
  const auto keep = [&] {
    last_judged_ = line_;
    right_lines_ = true;
    copy();
  };
  // Nearly every line reads right as it stands, which one weighing of its
  // bytes tells with nothing stored.
  std::size_t unreadable = 0;
  text_cost as_it_stands;
  code_.each_character({bytes, count}, [&as_it_stands](char32_t c) { as_it_stands.add(c); }, unreadable);
  // Bytes that are not the text's own encoding are no text to repair.
  if (unreadable > 0) return keep();
  if (as_it_stands.looks_right()) return keep();
  characters_.clear();
  code_.read({bytes, count}, characters_, unreadable);
  const chain* preferred = stretches_.empty() ? nullptr : &stretches_.back().found;
  stretch_verdict verdict = judge_stretch(characters_, preferred, longest_chain_);
  // A chain for the whole line that leaves it no right text may be one
  // for its tail alone.
  if (verdict.found.length == 0 || !weighed(verdict.repaired.text).looks_right()) {
    auto tail = judge_tail(characters_, preferred, longest_chain_);
    if (tail && tail->cost < verdict.cost) verdict = std::move(*tail);
  }
  if (verdict.found.length == 0) return keep();
  std::size_t lost = verdict.repaired.lost;
  written_.clear();
  if (lost == 0) code_.write(verdict.repaired.text, written_, lost);
  note(verdict.found, lost);
  if (lost > 0) return copy();
  out.insert(out.end(), written_.begin(), written_.end());
}

void text_repairer::repair(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out) {
  while (count > 0) {
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(bytes, '\n', count));
    if (!end) {
      pending_.insert(pending_.end(), bytes, bytes + count);
      // A line too long to wait for is judged a piece at a time.
      while (pending_.size() > longest_stretch) {
        const std::size_t piece = piece_end(pending_.data(), pending_.size());
        ++line_;
        take_line(pending_.data(), piece, out);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(piece));
        --line_;
      }
      return;
    }
    const std::size_t length = static_cast<std::size_t>(end - bytes);
    ++line_;
    if (pending_.empty()) {
      take_line(bytes, length, out);
    } else {
      pending_.insert(pending_.end(), bytes, end);
      take_line(pending_.data(), pending_.size(), out);
      pending_.clear();
    }
    out.push_back('\n');
    bytes = end + 1;
    count -= length + 1;
  }
}

void text_repairer::finish(std::vector<std::uint8_t>& out) {
  if (pending_.empty()) return;
  ++line_;
  take_line(pending_.data(), pending_.size(), out);
  pending_.clear();
}

namespace {

std::string lines_of(const repaired_stretch& s) {
  if (s.first_line == s.last_line) return "line " + std::to_string(s.first_line);
  return "lines " + std::to_string(s.first_line) + " to " + std::to_string(s.last_line);
}

}  // namespace

std::vector<chain_report> chain_reports(const std::vector<repaired_stretch>& stretches, bool whole,
                                        std::string_view saved_as) {
  struct group {
    const repaired_stretch* first;
    std::uint64_t last_line;
    std::size_t count, lost;
  };
  std::vector<group> groups;
  for (const repaired_stretch& s : stretches) {
    const auto same = std::find_if(groups.begin(), groups.end(), [&](const group& g) {
      return g.first->found == s.found && g.first->undone() == s.undone();
    });
    if (same == groups.end()) {
      groups.push_back({&s, s.last_line, 1, s.lost});
      continue;
    }
    same->last_line = s.last_line;
    ++same->count;
    same->lost += s.lost;
  }
  std::vector<chain_report> reports;
  for (const group& g : groups) {
    std::string where;
    if (g.count > 1)
      where = std::to_string(g.count) + " stretches from line " + std::to_string(g.first->first_line) + " to line " +
              std::to_string(g.last_line) + ": ";
    else if (!whole)
      where = lines_of(*g.first) + ": ";
    reports.push_back({where + chain_name(g.first->found, saved_as), g.lost});
  }
  return reports;
}

}  // namespace encsniff
