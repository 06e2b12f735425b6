/*
 * Derives out_ext from work_mode, code_mode and ext_part in the shared state, which must be set
 * beforehand.
 */
#include "recoder/core/code_modes.h"

#include "recoder/core/state.h"

namespace recoder {

void choose_out_ext() {
  program_state& s = state();
  if (s.work_mode == work_kind::recode_mode)
    s.out_ext = mode_info(s.code_mode).out_ext;
  else
    s.out_ext = s.ext_part == ".777" ? ".888" : ".777";
}

}  // namespace recoder
