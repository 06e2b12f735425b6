/*
 * Creates the state on the first call; every caller shares that instance.
 */
#include "reformatter/core/program_state.h"

namespace reformatter {

program_state& state() {
  static program_state the_state;
  return the_state;
}

}  // namespace reformatter
