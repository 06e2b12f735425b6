// The recoder started afresh: every state object of the program, each
// through the start-afresh call of its own layer (the file manager's, the
// core's), then what the screens keep. The program's start and every test
// or fuzz target of the screens begin with it alone.
#pragma once

namespace recoder {

// Slots closed and their buffers freed; the table built for the first mode.
void reset_recoder();

}  // namespace recoder
