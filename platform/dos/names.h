// DOS file names: what a name may hold, the 8.3 form, upper and lower case
// in code page 866, the NA~CODE.EXT aliases of host names that do not fit,
// and the wildcard masks of a directory search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos::names {

// Upper case as the DOS country table of code page 866 has it: Latin and
// Cyrillic letters (Ё and the Ukrainian and Belarusian letters included).
char upper(char c);
std::string upper(std::string_view name);
std::string lower(std::string_view name);

// Bytes no DOS name may hold: control bytes, separators and wildcards.
bool forbidden(char c);
bool has_wildcard(std::string_view name);

// A name as the DOS name parser reads it: blanks before the dot and at the
// end, and a dot with nothing after it, do not count ("A   .TXT  " is
// "A.TXT", "README." is "README"). "." and ".." stay as they are.
std::string trimmed(std::string_view name);

// The upper-case 8.3 name a host name (in the character set of the user's
// locale) is listed under when it fits 8.3 in code page 866; nothing when
// it needs an alias.
std::optional<std::string> short_form(std::string_view host_name);

// The parts an alias is built from: at most eight name and three extension
// bytes of the host name in upper case, without blanks and extra dots, with
// "_" for what 8.3 cannot hold.
struct alias_stem {
  std::string base;
  std::string extension;
};
alias_stem stem_of(std::string_view host_name);

// An alias is the first two bytes of the stem, "~", a code of five digits
// and capital letters, and the extension (ПИ~0K3ZQ.TXT). The code a host
// name asks for first follows from that whole name alone, so that a file
// has the same alias in every process, alone or in a listing, whatever
// names are added beside it; only when that alias is held already does it
// take the next code up (wrapping round).
inline constexpr std::uint32_t alias_codes = 36 * 36 * 36 * 36 * 36;
std::uint32_t alias_code(std::string_view host_name);
std::string alias(const alias_stem& stem, std::uint32_t code);

// A search mask ("*.*", "*", "REP?RT.*") in the blank-padded eleven-byte
// form that names are compared in, upper case.
class mask {
 public:
  explicit mask(std::string_view pattern);
  bool matches(std::string_view dos_name) const;

 private:
  std::string pattern_;  // 8 name + 3 extension bytes, '?' matches any
};

}  // namespace dos::names
