/*
 * Plays the closing curtain: the final picture is painted on the spare page, a randomly chosen
 * effect copies it onto the visible page, and after a second the screen is cleared. The hidden
 * page must be complete before the effect starts, because the effect only copies.
 */
#include <random>

#include "platform/screen/clock.h"
#include "platform/screen/console.h"
#include "platform/screen/video.h"
#include "reformatter/screens/closing_screens.h"
#include "reformatter/screens/internal/curtain_effects.h"
#include "reformatter/screens/internal/payment_box.h"
#include "reformatter/screens/internal/screen_cells.h"

namespace reformatter {

namespace {

// Black blanks everywhere but the payment box: what the curtain uncovers.
void prepare_hidden_picture() {
  video::memory().fill_cells(video::cell_offset(spare_page, 1, 1), video::columns * video::rows, 0, 0);
  int row = payment_box_top;
  for (const auto text : payment_box_rows)
    put_text(payment_box_left, row++, text, payment_box_colour, spare_page);
}

std::mt19937 seeded_from_clock() {
  const auto now = dos_clock::now();
  // The seed is the time of day in hundredths of a second, so 18:03:07.37 gives 6498737.
  return std::mt19937(static_cast<std::mt19937::result_type>(
      ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths));
}

}  // namespace

void exit_curtain() {
  prepare_hidden_picture();
  auto random = seeded_from_clock();
  const int effect = std::uniform_int_distribution<int>(0, curtain_effect_count - 1)(random);
  reveal_with_effect(effect, random);
  dos_clock::delay(1000);
  // The window may still be a smaller one; it is widened first so that clearing reaches the whole
  // screen.
  console::window(1, 1, video::columns, video::rows);
  console::set_text_attr(0x07);
  console::clear_screen();
}

}  // namespace reformatter
