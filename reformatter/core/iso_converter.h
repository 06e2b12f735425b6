// Conversion between CP866 and ISO 8859-5.
#pragma once

#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

// A standard text job whose whole-file conversion and single-character lookups use the same two
// byte maps, so they agree on every byte.
class iso_converter : public text_job {
 public:
  using text_job::text_job;

  void convert_file();
  static char to_dos(char c) { return map_byte(iso_to_dos_map, c); }
  static char from_dos(char c) { return map_byte(dos_to_iso_map, c); }
};

}  // namespace reformatter
