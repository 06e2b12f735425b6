// KOI8-R literals: the message texts are written in the source as UTF-8 and
// stored in KOI8-R ("Текст"_koi8r), the encoding the program ships its texts
// in. Only ASCII and the Russian letters can be written; anything else stops
// the build. The mapping is spelt out by letter here, independently of the
// registry's numeric rows, so that the start-up check compares two separate
// records of KOI8-R.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace encsniff::koi8r {

// The letters at C0 to DF; their capitals follow at E0 to FF.
inline constexpr std::u32string_view lowercase = U"юабцдефгхийклмнопярстужвьызшэщчъ";
inline constexpr std::u32string_view uppercase = U"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";

constexpr std::optional<std::uint8_t> from_unicode(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  if (c == U'ё') return std::uint8_t{0xA3};
  if (c == U'Ё') return std::uint8_t{0xB3};
  if (const auto at = lowercase.find(c); at != std::u32string_view::npos)
    return static_cast<std::uint8_t>(0xC0 + at);
  if (const auto at = uppercase.find(c); at != std::u32string_view::npos)
    return static_cast<std::uint8_t>(0xE0 + at);
  return std::nullopt;
}

namespace detail {
template <cp866::utf8_literal S>
consteval std::size_t encoded_length() {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < S.view().size(); ++count) cp866::next_code_point(S.view(), pos);
  return count;
}

// A throw in a constant evaluation turns an unmappable character into a
// compile error.
template <cp866::utf8_literal S>
consteval std::array<char, encoded_length<S>()> encode() {
  std::array<char, encoded_length<S>()> out{};
  std::size_t pos = 0;
  for (auto& byte : out) {
    const auto mapped = from_unicode(cp866::next_code_point(S.view(), pos));
    if (!mapped) throw "character not in KOI8-R letters";
    byte = static_cast<char>(*mapped);
  }
  return out;
}

template <cp866::utf8_literal S>
inline constexpr auto encoded = encode<S>();
}  // namespace detail

}  // namespace encsniff::koi8r

namespace encsniff {
template <cp866::utf8_literal S>
constexpr std::string_view operator""_koi8r() {
  return {koi8r::detail::encoded<S>.data(), koi8r::detail::encoded<S>.size()};
}
}  // namespace encsniff
