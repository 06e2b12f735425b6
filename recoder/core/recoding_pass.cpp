/*
 * Recodes the loaded text through the one byte loop its code mode names, reading the text slot and
 * writing the output slot, both held in the shared program state. Every refusal comes back as a
 * failure box, and success as an empty outcome. The output's name and the table are settled before
 * the output slot is opened, and the name gets its file last.
 */
#include "recoder/core/recoding_pass.h"

#include "platform/dos/same_file.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/internal/byte_loops.h"
#include "recoder/core/slots.h"
#include "recoder/core/tables.h"
#include "recoder/core/text_file.h"

namespace recoder {

namespace {

outcome run_byte_loop(byte_pass pass) {
  switch (pass) {
    case byte_pass::table: return recode_through_table(state().current_table);
    case byte_pass::dos_to_unix: return recode_dos_to_unix();
    case byte_pass::unix_to_dos: return recode_unix_to_dos();
    case byte_pass::hex_escapes: return decode_hex_escapes();
    case byte_pass::none: break;
  }
  return std::nullopt;
}

}  // namespace

outcome run_recoding_pass(const pass_screens& screens) {
  program_state& s = state();
  const code_mode_info& mode = mode_info(s.code_mode);
  if (!s.slots[text_slot].loaded || mode.pass == byte_pass::none ||
      (s.code_mode == user_mode && !s.user_table_loaded))
    return failure{failure_box::nothing_to_do};
  choose_out_ext();
  rebuild_table();
  // The byte loops start at the slot's reading position, so without this a text already partly
  // read would lose its beginning.
  slot_seek(text_slot, 0);
  s.target_name = s.dir_part + s.name_part + s.out_ext;
  // Writing over the text while it is still being read would destroy it,
  // and over the user table the table itself.
  if (reaches_text_file(s.target_name) ||
      (s.code_mode == user_mode && s.user_table_file && dos::identity_of(s.target_name) == s.user_table_file))
    return failure{failure_box::cannot_open, s.target_name};
  screens.working();
  if (outcome refused = slot_open_write(output_slot, screens.notice)) return refused;
  const output_removed_on_stop removal;
  outcome failed = run_byte_loop(mode.pass);
  // A failed read ends the loop like the end of the text, so this must come before slot_place, or
  // a cut-off output would take the name.
  if (!failed) failed = slot_read_failure(text_slot);
  if (!failed) failed = slot_flush(output_slot, true);
  if (!failed) failed = slot_place(output_slot);
  if (failed) slot_close(output_slot);
  return failed;
}

}  // namespace recoder
