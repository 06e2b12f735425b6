// `encsniff -l NAME...`: the encoding of each file, one line per file in the
// order given, and nothing else on standard output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace encsniff {

// How much of a file the listing reads. The guess weighs single letters, and
// a few hundred of them settle it as surely as a whole book; past this size
// a file only costs time to read.
inline constexpr std::size_t listing_prefix = 64 * 1024;

struct listing_options {
  bool quoted_printable = false;
  bool plain_guess = false;  // the first versions' guess
  bool repair = false;       // name the wrong conversions in place of the encoding
};

// The encoding of a text, or of the first `listing_prefix` bytes of a
// longer one (`whole` false), which may end inside a UTF-8 character: what
// a conversion of the file would guess. None for "binary" (a NUL byte) and
// "ascii" (no byte above 7F). Every byte above 7F is a Russian letter to at
// least one candidate, so a text with such a byte always has a guess, and
// data is told from text by its NUL bytes.
std::optional<int> encoding_of_text(std::span<const std::uint8_t> text, bool whole, bool plain_guess);
// Its name: "binary", "ascii", or the encoding's.
std::string_view encoding_name_of_text(std::span<const std::uint8_t> text, bool whole = true, bool plain_guess = false);
// "clean", or the wrong conversions found in the text, "; " between them.
std::string repairs_of_text(std::span<const std::uint8_t> text, bool whole);

// Lines "NAME: ENCODING" (with `repair`, "NAME: clean" or "NAME: CHAIN"),
// or "NAME: error: REASON" for a file that cannot be read. Gives the exit
// code: 1 when any file failed or the listing could not be written.
int list_encodings(std::span<const std::string> names, const listing_options& options);

}  // namespace encsniff
