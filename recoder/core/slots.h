// The recoder's three file slots: every file the program reads or writes
// goes through one of them and its buffer, reserved once at start-up, so
// that a file of any length is handled in constant memory. The slots also
// make the checks before a file is written (free space, attributes).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "recoder/core/failure.h"
#include "recoder/core/state.h"

namespace recoder {

inline constexpr std::size_t text_buffer_size = 20000, table_buffer_size = 10000,
                             output_buffer_size = 10000;
// Below this much free space the output is still written, after a warning.
inline constexpr std::int64_t low_space_limit = 100000;

// False when a buffer cannot be had (the no-memory box).
bool reserve_slot_buffers();
void free_slot_buffers();  // slot 2 first

// Opens state().target_name for reading and reads its first block. A
// missing, unreadable or empty file, or a path longer than
// max_path_length, gives the not-found box; the slot is then not loaded.
outcome slot_open_read(slot_id s);

// The refill behind slot_read_byte, for when the buffer is used up.
std::uint8_t slot_read_next_block(file_slot& slot);

// The next byte, or 0 with at_end set when none is left. A failed or short
// read of the disk also sets at_end and leaves its code in read_error.
inline std::uint8_t slot_read_byte(file_slot& slot) {
  if (slot.buf_pos < slot.buf_count) return slot.buffer[slot.buf_pos++];
  return slot_read_next_block(slot);
}
inline std::uint8_t slot_read_byte(slot_id s) { return slot_read_byte(state().slots[s]); }

// The file position of the byte the last read gave (-1 before the first).
std::int64_t slot_file_pos(slot_id s);

// The write-error box for a read that failed since the last seek, if one did.
outcome slot_read_failure(slot_id s);

// Moves the reading to file position pos (from 0). Returns the DOS error
// of a failed move, which is also left in read_error, or 0.
int slot_seek(slot_id s, std::int64_t pos);

// Opens the output state().target_name for writing after the free-space
// check, as a new file beside the name (dos::replace_file) that takes the
// name at slot_place. Refusals: low_space_refused (not enough room for the
// text file's size on the output's file system), cannot_open (anything but
// a plain file at the name: a directory, a symbolic link, a FIFO; or a file
// another recoder is still writing, or another program rewriting, with
// number sharing_violation), write_error (creation failed). The low-space
// warning goes to `notice` and the opening goes on.
outcome slot_open_write(slot_id s, const notice_sink& notice);

// The loaded text `text` is to be rewritten: it is locked against every
// other rewriter, read again from its first byte into the text slot, and
// its new contents are written through the output slot, to take its name
// at slot_place with `backup` given. Refusals: low_space_refused;
// cannot_open with number sharing_violation (another program holds the
// text); cannot_delete with the backup as path and the other text's host
// name as new_path (this run made that backup for another text);
// write_error.
outcome slot_open_rewrite(const notice_sink& notice, const std::string& text, const std::string& backup);

// After slot_flush(s, true): the output's contents take its name, made to
// last on the disk first; with a backup the previous text takes that name
// (an older backup there gives way only then). The refusals of
// slot_open_rewrite, cannot_delete for an older backup that cannot be set
// aside (every name from .sa0 to .sa9 taken), cannot_rename (something took
// the name meanwhile, or a program that ignores the lock wrote the text), or
// write_error; the output is then removed and every name is as it was.
outcome slot_place(slot_id s, std::string_view backup = {});

outcome slot_flush(slot_id s, bool close);

// Collects one byte; a full buffer is written out. A failed write closes
// the file and gives the write-error box.
inline outcome slot_write_byte(std::uint8_t b, file_slot& slot, slot_id s) {
  slot.buffer[slot.buf_pos++] = b;
  if (slot.buf_pos < slot.buffer_size) return std::nullopt;
  return slot_flush(s, false);
}
inline outcome slot_write_byte(std::uint8_t b, slot_id s) {
  return slot_write_byte(b, state().slots[s], s);
}

// Errors ignored; an output slot's file not yet in place is removed.
void slot_close(slot_id s);
void close_all_slots();  // slot 0 first

// A stop (Ctrl-C, SIGTERM, SIGHUP) unwinds through a pass at its next
// block; the output the pass was writing goes on the way, so that a
// stopped pass leaves only the text behind.
class output_removed_on_stop {
 public:
  output_removed_on_stop() = default;
  ~output_removed_on_stop();
  output_removed_on_stop(const output_removed_on_stop&) = delete;
  output_removed_on_stop& operator=(const output_removed_on_stop&) = delete;

 private:
  int unwinding_at_start_ = std::uncaught_exceptions();
};

}  // namespace recoder
