// Windows-1251: conversion to and from CP866, and the web pages written in
// it, whose markup html_to_text takes away.
#pragma once

#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

class win_converter : public text_job {
 public:
  using text_job::text_job;

  void convert_file();
  static char to_dos(char c) { return map_byte(win_to_dos_map, c); }
  static char from_dos(char c) { return map_byte(dos_to_win_map, c); }
  void html_to_text();
};

}  // namespace reformatter
