#include "recoder/core/edit_output.h"

#include "recoder/core/slots.h"

namespace recoder {

void edit_output::flush() {
  if (failed_) {
    slot_.buf_pos = 0;
    return;
  }
  failed_ = slot_flush(id_, false);
}

}  // namespace recoder
