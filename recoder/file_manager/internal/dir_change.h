// Changing the directory the panel shows, with the boxes that say why it
// could not be changed, and the note shown before a drive is read.
#pragma once

#include <string>

#include "recoder/file_manager/call_state.h"

namespace file_manager {

// Changes to new_dir. A path that is not there, and a directory the host
// will not let us into, are each said in a box and the panel stays where
// it was (with reread set): false. Any other failure asks for another
// drive and goes to the root of the one chosen, fallback naming the drive
// offered.
bool change_dir_guarded(call_state& call, std::string new_dir, std::string fallback);

// The box for a directory the host will not let us into or list; waits
// for a key.
void show_unreadable_box();

// "insert a disk into drive X": drawn on a cleared screen, no key awaited.
void show_drive_note(char letter);

}  // namespace file_manager
