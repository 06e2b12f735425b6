// Symbolic links as DOS never had them: a program that rewrites a file
// through a backup must rewrite the file a link points to, beside that
// file, so that the link stays a link to the new contents.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The DOS path of the file `dos_path` reaches through symbolic links.
// - Not a link (or a name that does not exist yet): `real_path` is
//   `dos_path` as given, and the result is error::none.
// - A link, or a chain of links, to an existing entry: `real_path` is the
//   DOS path of that entry (relative to the current directory when it lies
//   inside it, else "C:\..."), error::none.
// - A dangling link, or a loop of links: error::file_not_found, as for a
//   missing file; `real_path` is left as it was.
// - A bad path: the errors of any DOS call (3, 15).
// Only the last component counts: a linked directory on the way changes
// nothing for a file that is renamed and created inside it.
int resolve_links(std::string_view dos_path, std::string& real_path);

// What a name holds itself, links not followed: nothing, a plain file (a
// regular file, not a link to one), or anything else (a symbolic link,
// whether or not it leads anywhere, a directory, a FIFO, a device). A
// program puts its output only where nothing or a plain file is.
enum class name_holds { nothing, plain_file, other };
// Errors as a path lookup (3, 15).
int what_name_holds(std::string_view dos_path, name_holds& holds);

}  // namespace dos
