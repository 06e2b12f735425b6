/*
 * Folds case in code page 866, decides whether a host name fits 8.3, builds the parts and code of
 * an alias when it does not, and matches names against wildcard masks. The functions share no
 * state. short_form and stem_of both start from the converted name, where a "?" marks what could
 * not be converted: the first refuses it, the second turns it into "_". alias_code reads the
 * unconverted bytes instead, so names with equal stems can still get different codes.
 */
#include "platform/dos/names.h"

#include <cstdint>
#include <string_view>

#include "platform/runtime/terminal_charset.h"

namespace dos::names {

namespace {

constexpr std::string_view forbidden_marks = "\"*+,/:;<=>?[\\]|";

// Host names are compared in code page 866; what the code page cannot hold,
// or the locale's set cannot read, becomes a byte no DOS name may contain,
// so such names never fit 8.3.
std::string in_code_page(std::string_view host_name) {
  return terminal_charset::of_user_locale().to_cp866(host_name, '?');
}

// The eleven-byte padded form: `part` cut or padded to `width`, a "*"
// filling the rest with "?".
void append_padded(std::string& out, std::string_view part, std::size_t width) {
  std::size_t used = 0;
  for (const char c : part) {
    if (used == width) break;
    if (c == '*') {
      out.append(width - used, '?');
      return;
    }
    out += c;
    ++used;
  }
  out.append(width - used, ' ');
}

std::string padded(std::string_view name, std::string_view extension) {
  std::string out;
  out.reserve(11);
  append_padded(out, name, 8);
  append_padded(out, extension, 3);
  return out;
}

bool is_dot_entry(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

// The small Cyrillic letters lie in two separate blocks, hence the two offsets: 0xE0 - 0x50 gives
// 0x90. From 0xF0 on, capital and small letters alternate, so only odd bytes change there. The
// cast matters because char may be signed, and these bytes would then compare as negative.
char upper(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  if (b >= 0xA0 && b <= 0xAF) return static_cast<char>(b - 0x20);  // а-п
  if (b >= 0xE0 && b <= 0xEF) return static_cast<char>(b - 0x50);  // р-я
  if (b >= 0xF1 && b <= 0xF7 && (b & 1)) return static_cast<char>(b - 1);  // ё є ї ў
  return c;
}

std::string upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = upper(c);
  return out;
}

std::string lower(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= 'A' && b <= 'Z')
      c = static_cast<char>(b + 0x20);
    else if (b >= 0x80 && b <= 0x8F)
      c = static_cast<char>(b + 0x20);  // А-П
    else if (b >= 0x90 && b <= 0x9F)
      c = static_cast<char>(b + 0x50);  // Р-Я
    else if (b >= 0xF0 && b <= 0xF6 && !(b & 1))
      c = static_cast<char>(b + 1);  // Ё Є Ї Ў
  }
  return out;
}

// A blank and a dot pass this test; short_form and stem_of deal with them on their own.
bool forbidden(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  return b < 0x20 || b == 0x7F || forbidden_marks.find(c) != std::string_view::npos;
}

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string trimmed(std::string_view name) {
  if (is_dot_entry(name)) return std::string(name);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // The blanks must go first, or the dot in "readme.   " would not be the last byte.
  if (!name.empty() && name.back() == '.' && !is_dot_entry(name)) name.remove_suffix(1);
  std::string out(name);
  // Only blanks directly before the last dot go: in "A       .TXT" start moves from 8 back to 1
  // and seven bytes are erased, while the blank in "my file.txt" stays.
  const auto dot = out.rfind('.');
  if (dot != std::string::npos && dot > 0) {
    auto start = dot;
    while (start > 0 && out[start - 1] == ' ') --start;
    out.erase(start, dot - start);
  }
  return out;
}

std::optional<std::string> short_form(std::string_view host_name) {
  const std::string name = in_code_page(host_name);
  if (name.empty() || is_dot_entry(name)) return std::nullopt;
  for (const char c : name)
    if (forbidden(c) || c == ' ') return std::nullopt;
  // Lengths are counted after conversion, so a Cyrillic letter takes one byte of the eight
  // whatever it took on the host.
  const auto dot = name.find('.');
  if (dot == std::string::npos) {
    if (name.size() > 8) return std::nullopt;
  } else {
    const std::size_t extension = name.size() - dot - 1;
    // The dot's position is also the length of the part before it, so 0 refuses ".bashrc" and 9
    // refuses "123456789.txt".
    if (dot == 0 || dot > 8 || extension == 0 || extension > 3 || name.find('.', dot + 1) != std::string::npos)
      return std::nullopt;
  }
  return upper(name);
}

alias_stem stem_of(std::string_view host_name) {
  std::string_view name = host_name;
  while (!name.empty() && name.front() == '.') name.remove_prefix(1);
  const std::string cp = in_code_page(name);
  // The last dot starts the extension: "archive.tar.gz" gives ARCHIVET and GZ. Leading dots are
  // already gone, so ".bashrc" is all base.
  const auto dot = cp.rfind('.');
  const std::string_view base_part = std::string_view(cp).substr(0, dot);
  const std::string_view extension_part =
      dot == std::string::npos ? std::string_view{} : std::string_view(cp).substr(dot + 1);
  const auto clean = [](std::string_view part, std::size_t width) {
    std::string out;
    for (const char c : part) {
      // The width counts bytes kept, not bytes read, so skipped blanks and dots use up no room.
      if (out.size() == width) break;
      if (c == ' ' || c == '.') continue;
      out += forbidden(c) ? '_' : upper(c);
    }
    return out;
  };
  alias_stem stem{clean(base_part, 8), clean(extension_part, 3)};
  // A name such as "   .txt" leaves nothing before the dot, and an alias needs at least one byte
  // there.
  if (stem.base.empty()) stem.base.push_back('_');
  return stem;
}

// FNV-1a over the host name's own bytes: fixed by the name, the same on
// every machine and in every build.
std::uint32_t alias_code(std::string_view host_name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : host_name) {
    // Without the cast a signed char would spread its sign over the upper bits and change the code
    // of every non-Latin name.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 0x100000001b3ULL;
  }
  return static_cast<std::uint32_t>(hash % alias_codes);
}

std::string alias(const alias_stem& stem, std::uint32_t code) {
  constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out = stem.base.substr(0, 2) + "~00000";
  // Digits overwrite the zeros from the right: 36 writes "0", then "1", giving "00010". The code
  // must be below alias_codes, or a sixth digit would overwrite the "~".
  for (std::size_t at = out.size(); code != 0; code /= 36) out[--at] = digits[code % 36];
  if (!stem.extension.empty()) out += "." + stem.extension;
  return out;
}

mask::mask(std::string_view pattern) {
  const std::string text = upper(pattern);
  const auto dot = text.rfind('.');
  if (dot == std::string::npos) {
    // A mask without a dot that holds a "*" covers every extension, the way
    // users expect "*" and "REP*" to list REPORT.TXT.
    pattern_ = padded(text, text.find('*') != std::string::npos ? "*" : "");
  } else {
    pattern_ = padded(std::string_view(text).substr(0, dot), std::string_view(text).substr(dot + 1));
  }
}

// The name must already be in upper case, since only the pattern is folded. Short parts are padded
// with blanks and "?" accepts a blank, so "A?.TXT" matches "A.TXT"; "?.TXT" refuses "AB.TXT"
// because its second byte is a blank.
bool mask::matches(std::string_view dos_name) const {
  const auto dot = is_dot_entry(dos_name) ? std::string_view::npos : dos_name.rfind('.');
  const std::string name = dot == std::string_view::npos
                               ? padded(dos_name, "")
                               : padded(dos_name.substr(0, dot), dos_name.substr(dot + 1));
  for (std::size_t i = 0; i < pattern_.size(); ++i)
    if (pattern_[i] != '?' && pattern_[i] != name[i]) return false;
  return true;
}

}  // namespace dos::names
