// Which encoding a text is in, read from its first 64 KB at once.
#pragma once

#include "viewer/text_encoding.h"
#include "viewer/text_rows.h"

namespace viewer {

inline constexpr std::size_t recognition_bytes = 64 * 1024;

text_encoding recognised_encoding(text_rows& rows);

}  // namespace viewer
