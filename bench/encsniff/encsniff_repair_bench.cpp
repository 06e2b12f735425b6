// The repair against texts garbled by known chains of wrong conversions:
// held-out Russian paragraphs (one a line, UTF-8, from the file named on
// the command line), cut to a length, garbled by a chain drawn with a fixed
// seed, saved in one of the six encodings a file has, and repaired by the
// same line-by-line repair the program runs. A text counts as restored when
// the repair gives back its original bytes exactly. The same texts are also
// repaired with the search held to one step, and left clean, where any
// change is a fault.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "encsniff/registry.h"
#include "encsniff/repair_search.h"
#include "encsniff/text_code.h"
#include "encsniff/text_repairer.h"

namespace {

using namespace encsniff;
using bytes = std::vector<std::uint8_t>;

constexpr std::array<int, 6> file_encodings = {utf8_index,  cp1251_index,    koi8r_index,
                                               cp866_index, iso8859_5_index, mac_index};

std::vector<std::u32string> read_paragraphs(const char* path) {
  std::ifstream in(path);
  std::vector<std::u32string> paragraphs;
  const text_code utf8 = text_code::utf8();
  for (std::string line; std::getline(in, line);) {
    std::u32string text;
    std::size_t lost = 0;
    utf8.read({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()}, text, lost);
    if (lost == 0) paragraphs.push_back(text);
  }
  return paragraphs;
}

// Paragraphs from `next` on, joined by blanks and cut to `length` characters.
std::u32string text_of_length(const std::vector<std::u32string>& paragraphs, std::size_t& next, std::size_t length) {
  std::u32string text;
  while (text.size() < length) {
    if (!text.empty()) text += U' ';
    text += paragraphs[next++ % paragraphs.size()];
  }
  text.resize(length);
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return text;
}

step_code random_code(std::mt19937& random, int count) {
  return static_cast<step_code>(std::uniform_int_distribution<int>(0, count - 1)(random));
}

wrong_step random_step(std::mt19937& random, bool first, step_code after) {
  for (;;) {
    const step_code written = first ? random_code(random, original_code_count) : random_code(random, step_code_count);
    const step_code read = random_code(random, step_code_count);
    if (written == read || (!first && written == after)) continue;
    if (static_cast<int>(written) >= original_code_count && static_cast<int>(read) >= original_code_count) continue;
    return {written, read};
  }
}

// The bytes of `text` in `encoding`, or none when it cannot hold them.
std::optional<bytes> saved(std::u32string_view text, int encoding) {
  bytes out;
  std::size_t lost = 0;
  text_code_of(encoding).write(text, out, lost);
  if (lost > 0) return std::nullopt;
  return out;
}

bytes repaired(const bytes& file, int encoding, int longest_chain = 2) {
  text_repairer repairer(encoding, longest_chain);
  bytes out;
  repairer.repair(file.data(), file.size(), out);
  repairer.finish(out);
  return out;
}

// One garbled text: the original, and the file the chain left.
struct garbled_text {
  bytes original, file;
  int encoding;
};

// The share of texts restored, by the full search and by one held to one step.
struct rate {
  int done = 0, one_step_done = 0, total = 0;
  void add(const garbled_text& g);
  double percent() const { return total ? 100.0 * done / total : 0; }
  double one_step_percent() const { return total ? 100.0 * one_step_done / total : 0; }
};

void rate::add(const garbled_text& g) {
  done += repaired(g.file, g.encoding) == g.original;
  one_step_done += repaired(g.file, g.encoding, 1) == g.original;
  ++total;
}

// `clean_head`, when given, stands before the garbled text, on a line of
// its own or, with `same_line`, on the same line.
std::optional<garbled_text> make_garbled(std::u32string_view original, std::u32string_view clean_head, int steps,
                                         bool from_utf8, std::mt19937& random, bool same_line = false) {
  chain made;
  made.length = steps;
  made.steps[0] = random_step(random, true, step_code::utf8);
  if (from_utf8) made.steps[0].written = step_code::utf8;
  if (made.steps[0].written == made.steps[0].read) return std::nullopt;
  if (steps == 2) made.steps[1] = random_step(random, false, made.steps[0].read);
  const undone_text result = redo_chain(made, original);
  if (result.lost > 0) return std::nullopt;
  const int encoding = file_encodings[std::uniform_int_distribution<std::size_t>(0, file_encodings.size() - 1)(random)];
  std::u32string head(clean_head);
  if (!head.empty()) head += same_line ? U' ' : U'\n';
  const auto file = saved(head + result.text, encoding);
  const auto want = saved(head + std::u32string(original), encoding);
  if (!file || !want || *file == *want) return std::nullopt;
  return garbled_text{*want, *file, encoding};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: encsniff_repair_bench HELD-OUT-PARAGRAPHS\n";
    return 2;
  }
  const auto paragraphs = read_paragraphs(argv[1]);
  if (paragraphs.empty()) return 2;
  constexpr int texts_per_case = 400;
  std::printf("%-6s %-22s %8s %10s\n", "chars", "texts", "restored", "one-step");
  for (const std::size_t length : {20, 60, 200, 1000}) {
    std::mt19937 random(static_cast<unsigned>(length));
    std::size_t next = length * 7;
    for (const int steps : {1, 2}) {
      rate whole, half, in_line;
      while (whole.total < texts_per_case) {
        const auto text = text_of_length(paragraphs, next, length);
        if (const auto g = make_garbled(text, U"", steps, false, random)) whole.add(*g);
      }
      while (half.total < texts_per_case) {
        const auto head = text_of_length(paragraphs, next, length);
        const auto text = text_of_length(paragraphs, next, length);
        if (const auto g = make_garbled(text, head, steps, true, random)) half.add(*g);
      }
      while (in_line.total < texts_per_case) {
        const auto head = text_of_length(paragraphs, next, length);
        const auto text = text_of_length(paragraphs, next, length);
        if (const auto g = make_garbled(text, head, steps, true, random, true)) in_line.add(*g);
      }
      std::printf("%-6zu %d-step whole            %7.1f%% %9.1f%%\n", length, steps, whole.percent(),
                  whole.one_step_percent());
      std::printf("%-6zu %d-step half, from utf-8 %7.1f%% %9.1f%%\n", length, steps, half.percent(),
                  half.one_step_percent());
      std::printf("%-6zu %d-step in a line, utf-8 %7.1f%% %9.1f%%\n", length, steps, in_line.percent(),
                  in_line.one_step_percent());
    }
    int changed = 0, one_step_changed = 0, clean = 0;
    while (clean < texts_per_case) {
      const auto text = text_of_length(paragraphs, next, length);
      const int encoding = file_encodings[static_cast<std::size_t>(clean) % file_encodings.size()];
      const auto file = saved(text, encoding);
      if (!file) continue;
      changed += repaired(*file, encoding) != *file;
      one_step_changed += repaired(*file, encoding, 1) != *file;
      ++clean;
    }
    std::printf("%-6zu clean, changed          %7.1f%% %9.1f%%\n", length, 100.0 * changed / clean,
                100.0 * one_step_changed / clean);
  }
  return 0;
}
