// The DOS handle table seen from inside the view: a host descriptor made
// elsewhere in the room (a locked text, a replacement's file) handed out as
// a DOS handle, and the descriptor behind a handle.
#pragma once

#include "platform/dos/dos.h"

namespace dos {

// The handle owns `descriptor` from now on, also when it fails
// (too_many_open_files closes it).
int adopt_descriptor(int descriptor, open_mode mode, handle& h);
// -1 for a handle that is not open.
int host_descriptor(handle h);

// A refusal of the run-time's held files (file_in_use, not_a_regular_file)
// or a system number, as the DOS error a create gives for it.
int from_held_file_error(int error);

}  // namespace dos
