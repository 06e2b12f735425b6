#include "reformatter/screens/popups.h"

namespace reformatter {

// Not drawn yet: each gives control straight back, so the menu keys that
// open them already work and nothing on screen is disturbed.
void show_help(std::string_view) {}
void run_calculator() {}
void run_calendar() {}

}  // namespace reformatter
