// `encsniff -l NAME...`: the encoding of each file, one line per file in the
// order given, and nothing else on standard output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace encsniff {

// How much of a file the listing reads. The guess weighs single letters, and
// a few hundred of them settle it as surely as a whole book; past this size
// a file only costs time to read.
inline constexpr std::size_t listing_prefix = 64 * 1024;

// The name for a text, or for the first `listing_prefix` bytes of a longer
// one: "binary" with a NUL byte, "ascii" with no byte above 7F, "utf-8" for
// Cyrillic UTF-8, or the name of the guessed encoding: what a conversion of
// the file would guess. The end may cut a UTF-8 character, as the end of a
// prefix does; a whole text cut so is still named UTF-8, though a
// conversion would take it for one of the five. Every byte above 7F is a Russian letter to at least one
// candidate, so a text with such a byte always has a guess, and data is
// told from text by its NUL bytes.
std::string_view encoding_of_text(std::span<const std::uint8_t> text);

// Lines "NAME: ENCODING", or "NAME: error: REASON" for a file that cannot be
// read. Gives the exit code: 1 when any file failed or the listing could not
// be written.
int list_encodings(std::span<const std::string> names, bool quoted_printable);

}  // namespace encsniff
