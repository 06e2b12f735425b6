// Every character-wise operation has one shape: each source character, up
// to the end of the file or a Ctrl-Z, goes to `step`, which writes what
// becomes of it, and the progress bar follows every character.
#pragma once

#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

template <class Step>
void for_each_source_char(text_job& job, Step&& step) {
  job.chars_done = 0;
  while (!job.source.eof()) {
    job.last_char = job.source.read_char();
    step(job.last_char);
    ++job.chars_done;
    job.show_progress();
  }
}

// The direction follows the menu's page: foreign to CP866 on the first,
// back on the second.
inline void convert_code_page(text_job& job, const byte_map& to_dos, const byte_map& from_dos) {
  const program_state& program = state();
  for_each_source_char(job, [&](char c) {
    job.target.write_char(map_byte(program.normal_mode ? to_dos : from_dos, c));
  });
}

}  // namespace reformatter
