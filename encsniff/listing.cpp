/*
 * Names the encoding, or the wrong conversions, of each file from a bounded prefix of it. Each
 * name passes through read_prefix, then the optional quoted-printable decoding, then either the
 * guess or the repairer, and ends as one output line. Whether the prefix is the whole file travels
 * with the bytes, since a cut text may end in the middle of a character. A file that cannot be
 * read costs only its own line, while a failed write ends the listing.
 */
#include "encsniff/internal/listing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "encsniff/internal/guess.h"
#include "encsniff/quoted_printable.h"
#include "encsniff/text_repairer.h"
#include "platform/runtime/streams.h"

namespace encsniff {

namespace {

struct prefix_read {
  std::vector<std::uint8_t> bytes;
  bool whole = false;
  int error = 0;  // nonzero when the file could not be read
};

// One byte past the prefix tells whether the file goes on. "-" is
// standard input.
prefix_read read_prefix(const std::string& name) {
  prefix_read result;
  auto opened =
      name == "-" ? platform::open_result{platform::standard_input(), 0} : platform::open_file_for_reading(name);
  if (!opened.file) {
    result.error = opened.error;
    return result;
  }
  result.bytes.resize(listing_prefix + 1);
  std::size_t filled = 0;
  // A read may give fewer bytes than asked for, as from a pipe, so only a full buffer or a read of
  // 0 ends the loop.
  while (filled < result.bytes.size()) {
    const std::ptrdiff_t got = opened.file->read(result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0) {
      result.error = opened.file->error();
      return result;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  // A file of exactly 65536 bytes is whole; a 65537th byte makes it a prefix and is then dropped.
  result.whole = filled <= listing_prefix;
  result.bytes.resize(std::min(filled, listing_prefix));
  return result;
}

void decode_quoted_printable(prefix_read& read) {
  quoted_printable_decoder decoder;
  std::string decoded;
  decoder.decode(read.bytes.data(), read.bytes.size(), decoded);
  // Only a whole file has reached the end of its data; a cut prefix may stop inside an escape.
  if (read.whole) decoder.finish(decoded);
  read.bytes.assign(decoded.begin(), decoded.end());
}

}  // namespace

std::optional<int> encoding_of_text(std::span<const std::uint8_t> text, bool whole, bool plain_guess) {
  if (std::memchr(text.data(), 0, text.size())) return std::nullopt;
  if (std::none_of(text.begin(), text.end(), [](std::uint8_t byte) { return byte >= 0x80; })) return std::nullopt;
  guesser scores;
  scores.score_block(text.data(), text.size());
  return scores.guessed_encoding(plain_guess, whole);
}

std::string_view encoding_name_of_text(std::span<const std::uint8_t> text, bool whole, bool plain_guess) {
  if (const auto encoding = encoding_of_text(text, whole, plain_guess)) return encoding_name(*encoding);
  // No encoding has two causes, so the NUL search is repeated to tell them apart; an empty text
  // comes out as "ascii".
  return std::memchr(text.data(), 0, text.size()) ? "binary" : "ascii";
}

std::string repairs_of_text(std::span<const std::uint8_t> text, bool whole) {
  const auto encoding = encoding_of_text(text, whole, false);
  if (!encoding) return "clean";
  text_repairer repairer(*encoding);
  std::vector<std::uint8_t> out;
  repairer.repair(text.data(), text.size(), out);
  // The repairer must be finished before its stretches are read for the reports.
  repairer.finish(out);
  std::string line;
  for (const chain_report& report : chain_reports(repairer.stretches(), repairer.whole(), encoding_name(*encoding))) {
    if (!line.empty()) line += "; ";
    line += report.name;
    if (!report.undone()) line += " (not undone: " + std::to_string(report.lost) + " characters lost)";
  }
  return line.empty() ? "clean" : line;
}

int list_encodings(std::span<const std::string> names, const listing_options& options) {
  // Lines for the host's tools (grep, a shell loop): LF ends them.
  platform::stream out = platform::standard_output(platform::stream_mode::untranslated);
  bool all_read = true;
  for (const std::string& name : names) {
    prefix_read read = read_prefix(name);
    std::string line = name + ": ";
    if (read.error != 0) {
      all_read = false;
      line += "error: " + platform::error_text(read.error);
    } else {
      if (options.quoted_printable) decode_quoted_printable(read);
      // With repair set, plain_guess has no effect: repairs_of_text always uses the full guess.
      if (options.repair)
        line += repairs_of_text(read.bytes, read.whole);
      else
        line += encoding_name_of_text(read.bytes, read.whole, options.plain_guess);
    }
    line += '\n';
    if (!out.write(reinterpret_cast<const std::uint8_t*>(line.data()), line.size())) break;
  }
  // A failed write is remembered: the close reports it.
  if (!out.close()) return platform::standard_output_failed("encsniff", out.error());
  return all_read ? 0 : 1;
}

}  // namespace encsniff
