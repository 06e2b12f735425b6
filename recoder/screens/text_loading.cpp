/*
 * Puts up the reading box before the load starts, and builds the preview only once the load
 * succeeded.
 */
#include "recoder/screens/text_loading.h"

#include "recoder/core/text_file.h"
#include "recoder/screens/message_boxes.h"
#include "recoder/screens/preview.h"

namespace recoder {

bool load_text_file(std::string_view name) {
  show_reading_box();
  if (show_if_failed(load_text_slot(name))) return false;
  build_preview(0);
  return true;
}

}  // namespace recoder
