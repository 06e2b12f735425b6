// KOI8-R: conversion to and from CP866, and the transliteration of a CP866
// text into Latin letters for readers without Cyrillic.
#pragma once

#include <string_view>

#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

class koi_converter : public text_job {
 public:
  using text_job::text_job;

  virtual void transliterate();

  void convert_file();
  static char to_dos(char c) { return map_byte(koi_to_dos_map, c); }
  static char from_dos(char c) { return map_byte(dos_to_koi_map, c); }
  // One to three Latin characters for a Cyrillic letter; any other byte as
  // itself.
  static std::string_view latin_for(char c);

 private:
  void transliterate_utf8();
};

}  // namespace reformatter
