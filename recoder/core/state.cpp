/*
 * Holds the one program_state, built on first use, and resets it by closing and freeing the slots
 * before their records are overwritten.
 */
#include "recoder/core/state.h"

#include "recoder/core/slots.h"

namespace recoder {

program_state& state() {
  static program_state the_state;
  return the_state;
}

void reset_state() {
  close_all_slots();
  free_slot_buffers();
  program_state& s = state();
  s = program_state{};
  s.slots[text_slot].buffer_size = text_buffer_size;
  s.slots[table_slot].buffer_size = table_buffer_size;
  s.slots[output_slot].buffer_size = output_buffer_size;
}

}  // namespace recoder
