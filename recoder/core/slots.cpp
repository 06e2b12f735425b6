#include "recoder/core/slots.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/dos/free_space.h"
#include "platform/dos/links.h"
#include "platform/runtime/runtime_stop.h"

namespace recoder {

namespace {

file_slot& slot_of(slot_id s) { return state().slots[s]; }

// Reads exactly count bytes; a file that gives fewer than its size promised
// (cut short by another program, a failing disk) is a read error, so that
// no pass takes a shortened file for a whole one.
int read_exactly(file_slot& slot, std::size_t count, std::size_t& got) {
  if (const int error = dos::read(slot.file, slot.buffer.get(), count, got); error != 0) return error;
  return got == count ? 0 : dos::error::disk_read;
}

// A failed read leaves nothing to read until the next seek.
std::uint8_t fail_read(file_slot& slot, int error) {
  slot.read_error = error;
  // An empty buffer sends the next slot_read_byte to the refill, which no_more then turns away. It
  // also leaves slot_seek no buffered range to match, so a later seek goes back to the disk.
  slot.buf_pos = slot.buf_count = 0;
  slot.no_more = true;
  slot.at_end = true;
  return 0;
}

}  // namespace

// The nothrow form turns a failed allocation into a false result instead of an exception. The
// slots before the failing one then keep their buffers and their reserved flags.
bool reserve_slot_buffers() {
  for (file_slot& slot : state().slots) {
    slot.buffer.reset(new (std::nothrow) std::uint8_t[slot.buffer_size]);
    if (!slot.buffer) return false;
    slot.reserved = true;
  }
  return state().slots[output_slot].writer.reserve();
}

void free_slot_buffers() {
  auto& slots = state().slots;
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
    slot->buffer.reset();
    slot->writer.release();
    slot->reserved = false;
  }
}

namespace {

void forget_file(slot_id s) {
  file_slot& slot = slot_of(s);
  slot.loaded = false;
  slot_close(s);
  slot.buf_pos = slot.buf_count = 0;
  slot.block_start = slot.file_size = slot.left_on_disk = 0;
  slot.big = slot.no_more = false;
  slot.read_error = 0;
  slot.at_end = true;
}

// Reads the first block of the file open under `opened`, which the slot
// owns from now on.
outcome read_opened(slot_id s, dos::handle opened, const failure& missing) {
  file_slot& slot = slot_of(s);
  slot.file = opened;
  slot.open = true;
  if (const int error = dos::file_size(slot.file, slot.file_size); error != 0) {
    slot_close(s);
    return write_error(error);
  }
  if (slot.file_size == 0) {
    slot_close(s);
    return missing;
  }
  slot.big = slot.file_size > static_cast<std::int64_t>(slot.buffer_size);
  const std::size_t count = slot.big ? slot.buffer_size : static_cast<std::size_t>(slot.file_size);
  std::size_t got = 0;
  if (const int error = read_exactly(slot, count, got); error != 0) {
    slot_close(s);
    return write_error(error);
  }
  slot.buf_count = got;
  slot.left_on_disk = slot.file_size - static_cast<std::int64_t>(got);
  slot.loaded = true;
  slot.at_end = false;
  if (!slot.big) slot_close(s);
  return std::nullopt;
}

// The free-space checks before an output of the text's size is written.
outcome check_room(const std::string& name, const notice_sink& notice) {
  std::int64_t free_bytes = 0;
  if (const int error = dos::free_space_for(name, free_bytes); error != 0) return write_error(error);
  if (free_bytes < state().slots[text_slot].file_size) return failure{failure_box::low_space_refused};
  if (free_bytes < low_space_limit) notice(failure{failure_box::low_space_warning});
  return std::nullopt;
}

void start_writing(file_slot& slot, dos::handle target) {
  slot.file = target;
  slot.writer.start(slot.file);
  slot.open = true;
}

}  // namespace

outcome slot_open_read(slot_id s) {
  const std::string& name = state().target_name;
  forget_file(s);
  const failure missing{failure_box::not_found, name};
  if (name.size() > max_path_length) return missing;
  // Reading only: a text the user may not change is still recoded.
  dos::handle opened = -1;
  if (dos::open(name, dos::open_mode::read, opened) != 0) return missing;
  return read_opened(s, opened, missing);
}

std::uint8_t slot_read_next_block(file_slot& slot) {
  if (!slot.big || slot.no_more || slot.read_error != 0 || slot.left_on_disk <= 0) {
    slot.no_more = slot.big;
    slot.at_end = true;
    return 0;
  }
  // Every pass reads its file through here, so a stop asked for is
  // honoured within one block of any of them.
  platform::check_stop();
  const std::size_t count =
      static_cast<std::size_t>(std::min<std::int64_t>(slot.left_on_disk, slot.buffer_size));
  // Taken while buf_count still holds the old block's length. In a file of 60017 bytes read with a
  // 20000-byte buffer the blocks start at 0, 20000, 40000 and 60000, and the last one holds 17
  // bytes.
  const std::int64_t next_start = slot.block_start + static_cast<std::int64_t>(slot.buf_count);
  std::size_t got = 0;
  if (const int error = read_exactly(slot, count, got); error != 0) return fail_read(slot, error);
  slot.block_start = next_start;
  slot.left_on_disk -= static_cast<std::int64_t>(got);
  slot.buf_count = got;
  // Byte 0 is returned by this very call, so the next read must start at byte 1.
  slot.buf_pos = 1;
  const program_state& s = state();
  if (s.text_progress && &slot == &s.slots[text_slot])
    s.text_progress(slot.block_start + static_cast<std::int64_t>(got), slot.file_size);
  return slot.buffer[0];
}

outcome slot_read_failure(slot_id s) {
  if (const int error = slot_of(s).read_error; error != 0) return write_error(error);
  return std::nullopt;
}

// buf_pos is the index of the next byte, hence the minus one: after a refill at 20000 it is 1,
// which gives 20000. Right after a seek to pos, before any read, the result is pos - 1.
std::int64_t slot_file_pos(slot_id s) {
  const file_slot& slot = slot_of(s);
  return slot.block_start + static_cast<std::int64_t>(slot.buf_pos) - 1;
}

int slot_seek(slot_id s, std::int64_t pos) {
  file_slot& slot = slot_of(s);
  slot.at_end = false;
  slot.read_error = 0;
  pos = std::max<std::int64_t>(pos, 0);
  if (pos >= slot.file_size) {
    // The buffer counts as used up, so the next read reaches the refill. There no_more is what
    // stops a big file, which may still have bytes left on disk.
    slot.buf_pos = slot.buf_count;
    slot.no_more = true;
    slot.at_end = true;
    return 0;
  }
  // Whatever an earlier seek past the end said, the disk still holds what
  // follows the buffered block.
  slot.no_more = false;
  const std::int64_t block_end = slot.block_start + static_cast<std::int64_t>(slot.buf_count);
  // Moving inside the block leaves left_on_disk alone, because the open file still stands just
  // behind the buffered block and the next refill carries on from there.
  if (!slot.big || (slot.block_start <= pos && pos < block_end)) {
    slot.buf_pos = static_cast<std::size_t>(pos - slot.block_start);
    return 0;
  }
  const auto size = static_cast<std::int64_t>(slot.buffer_size);
  // Near the end the block is moved back so that it is still a full one. With 45000 bytes and a
  // buffer of 20000, position 30000 loads from 25000 and buf_pos becomes 5000.
  const std::int64_t from = std::max<std::int64_t>(pos + size <= slot.file_size ? pos : slot.file_size - size, 0);
  std::int64_t moved = 0;
  if (const int error = dos::seek(slot.file, from, dos::seek_from::start, moved); error != 0) {
    fail_read(slot, error);
    return error;
  }
  std::size_t got = 0;
  if (const int error = read_exactly(slot, slot.buffer_size, got); error != 0) {
    fail_read(slot, error);
    return error;
  }
  slot.block_start = from;
  slot.buf_count = got;
  slot.left_on_disk = slot.file_size - from - static_cast<std::int64_t>(got);
  slot.buf_pos = static_cast<std::size_t>(pos - from);
  return 0;
}

outcome slot_open_write(slot_id s, const notice_sink& notice) {
  file_slot& slot = slot_of(s);
  const std::string& name = state().target_name;
  slot.loaded = false;
  slot_close(s);
  slot.buf_pos = slot.buf_count = 0;
  if (outcome refused = check_room(name, notice)) return refused;
  slot.slot_name = name;
  // Only a plain file is replaced; nothing is written through a link, a
  // directory or a FIFO someone left at the name.
  dos::name_holds holds{};
  if (const int error = dos::what_name_holds(name, holds); error != 0) return write_error(error);
  if (holds == dos::name_holds::other) return failure{failure_box::cannot_open, name};
  auto replacement = std::make_unique<dos::replace_file>();
  dos::handle target = -1;
  // Another recoder still writing this output, or a program rewriting the
  // file at its name, keeps it.
  if (const int error = replacement->begin_output(name, target); error == dos::error::sharing_violation)
    return failure{failure_box::cannot_open, name, {}, error};
  else if (error != 0)
    return error == dos::error::access_denied ? failure{failure_box::cannot_open, name} : write_error(error);
  slot.replacement = std::move(replacement);
  start_writing(slot, target);
  return std::nullopt;
}

outcome slot_open_rewrite(const notice_sink& notice, const std::string& text, const std::string& backup) {
  file_slot& slot = slot_of(output_slot);
  slot_close(output_slot);
  slot.buf_pos = slot.buf_count = 0;
  if (outcome refused = check_room(text, notice)) return refused;
  slot.slot_name = text;
  auto replacement = std::make_unique<dos::replace_file>();
  dos::handle source = -1, target = -1;
  const int error = replacement->begin_rewrite(text, source, target, backup);
  if (error != 0) {
    if (source >= 0) dos::close(source);
    if (target >= 0) dos::close(target);
    if (error == dos::error::sharing_violation) return failure{failure_box::cannot_open, text, {}, error};
    if (error == dos::error::access_denied && replacement->clashing_text().empty())
      return failure{failure_box::cannot_open, text};
    if (!replacement->clashing_text().empty())
      return failure{failure_box::cannot_delete, backup, replacement->clashing_text()};
    return write_error(error);
  }
  slot.replacement = std::move(replacement);
  start_writing(slot, target);
  // The text is read again from its first byte, now that no other program
  // can put another in its place.
  forget_file(text_slot);
  if (outcome failed = read_opened(text_slot, source, failure{failure_box::not_found, text})) {
    slot_close(output_slot);
    return failed;
  }
  return std::nullopt;
}

outcome slot_place(slot_id s, std::string_view backup) {
  file_slot& slot = slot_of(s);
  int error = slot.replacement->finish();
  if (error == 0) error = slot.replacement->commit(backup);
  if (error == 0) {
    slot.replacement.reset();
    return std::nullopt;
  }
  const std::string clashing = slot.replacement->clashing_text();
  const bool backup_stuck = !slot.replacement->stuck_backup().empty();
  slot.replacement.reset();
  if (!clashing.empty()) return failure{failure_box::cannot_delete, std::string(backup), clashing};
  // Every name the older backup could be set aside under is taken.
  if (backup_stuck) return failure{failure_box::cannot_delete, std::string(backup)};
  // Something took the name meanwhile: a result's free name, or the text's
  // place behind its lock.
  if (error == dos::error::access_denied || error == dos::error::sharing_violation)
    return failure{failure_box::cannot_rename, slot.slot_name, std::string(backup)};
  return write_error(error);
}

// Hands the collected bytes to the writer and, with close set, finishes and closes the file. A
// write accepted earlier can still fail in finish, so both results are checked. On a failure the
// file is closed but stays on disk.
outcome slot_flush(slot_id s, bool close) {
  file_slot& slot = slot_of(s);
  if (slot.buf_pos > 0) {
    const int error = slot.writer.write(slot.buffer.get(), slot.buf_pos);
    slot.buf_pos = 0;
    if (error != 0) {
      slot_close(s);
      return write_error(error);
    }
  }
  if (close && slot.open) {
    if (const int error = slot.writer.finish(); error != 0) {
      slot_close(s);
      return write_error(error);
    }
    // Cleared before the close, so that a close that fails is not tried again by a later
    // slot_close.
    slot.open = false;
    if (const int error = dos::close(slot.file); error != 0) return write_error(error);
  }
  return std::nullopt;
}

void slot_close(slot_id s) {
  file_slot& slot = slot_of(s);
  // An output not yet in place goes.
  slot.replacement.reset();
  if (!slot.open) return;
  // What a flush handed over counts as written.
  slot.writer.finish();
  dos::close(slot.file);
  slot.open = false;
}

void close_all_slots() {
  for (int s = 0; s < slot_count; ++s) slot_close(static_cast<slot_id>(s));
}

output_removed_on_stop::~output_removed_on_stop() {
  if (std::uncaught_exceptions() > unwinding_at_start_) slot_close(output_slot);
}

}  // namespace recoder
