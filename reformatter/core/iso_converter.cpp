/*
 * Sends ISO 8859-5 through the shared block pass; the menu's page picks the direction.
 */
#include "reformatter/core/iso_converter.h"

#include "reformatter/core/internal/char_pass.h"

namespace reformatter {

void iso_converter::convert_file() { convert_code_page(*this, iso_to_dos_map, dos_to_iso_map); }

}  // namespace reformatter
