// The one level of backup a rewritten file keeps: NAME.BAK beside it.
#pragma once

#include <string>
#include <string_view>

namespace reformatter {

// The name up to and including the first "." of its last path component
// (after the last "\" or ":"), then "BAK"; without a dot, the name and
// ".BAK". Not cut to any length: the caller decides whether it fits.
std::string backup_name_of(std::string_view file_name);

// Whether a backup under `backup` can be made without risking the file:
// it must fit the 79 characters of a name (a cut name may name an unrelated
// file) and must not be the file itself, which the DOS view finds without
// regard to case (X.BAK, x.bak).
bool backup_name_usable(std::string_view file_name, std::string_view backup);

}  // namespace reformatter
