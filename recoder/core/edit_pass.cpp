#include "recoder/core/edit_pass.h"

#include <optional>
#include <string>

#include "platform/dos/links.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"
#include "recoder/core/text_file.h"

namespace recoder {

namespace {

// A text loaded through a symbolic link is rewritten where the link points,
// with its backup and the corrected file beside it, so that the link stays
// a link to the corrected text.
struct edit_names {
  std::string loaded;  // the name the text was loaded under
  std::string text, backup, edited;
};

outcome find_names(edit_names& names) {
  const program_state& s = state();
  names.loaded = s.dir_part + s.name_part + s.ext_part;
  if (dos::resolve_links(names.loaded, names.text) != 0) return failure{failure_box::not_found, names.loaded};
  const name_parts real = split_name(names.text);
  names.backup = real.dir + real.name + ".sav";
  names.edited = real.dir + real.name + s.out_ext;
  return std::nullopt;
}

// Refusals that leave every file as it is.
outcome refuse_unsafe(const edit_names& names) {
  // The old backup is deleted first: a backup that is the text would take
  // the text with it, and only a plain file is ever deleted.
  dos::name_holds backup_holds{};
  if (const int error = dos::what_name_holds(names.backup, backup_holds); error != 0) return write_error(error);
  if (reaches_text_file(names.backup) || backup_holds == dos::name_holds::other)
    return failure{failure_box::cannot_delete, names.backup};
  std::uint8_t attr = 0;
  if (const int error = dos::get_attributes(names.text, attr); error != 0) return write_error(error);
  if (attr & dos::attribute::read_only) return failure{failure_box::cannot_open, names.text};
  if (reaches_text_file(names.edited)) return failure{failure_box::cannot_open, names.edited};
  return std::nullopt;
}

// The corrected file stays this pass's own (a second handle on it) until
// it has taken the text's name: another recoder correcting the same text
// meanwhile cannot create it, and is refused before it deletes anything.
// Until then a stop removes it.
class held_output {
 public:
  held_output() = default;
  ~held_output() {
    if (handle_ >= 0) dos::close(handle_);
  }
  held_output(const held_output&) = delete;
  held_output& operator=(const held_output&) = delete;

  // Right after the output slot has created `name`. The corrected file
  // takes the text's place, so it is made as private as the text before
  // its first byte is written.
  outcome hold(const std::string& name, const std::string& text) {
    removal_.emplace(name);
    const dos::handle output = state().slots[output_slot].file;
    int error = dos::take_permissions(output, text);
    if (error == 0) error = dos::duplicate(output, handle_);
    if (error == 0) return std::nullopt;
    slot_close(output_slot);
    return write_error(error);
  }
  dos::handle handle() const { return handle_; }
  // The corrected file has the text's name.
  void placed() { removal_->release(); }

 private:
  dos::handle handle_ = -1;
  std::optional<output_removed_on_stop> removal_;
};

outcome write_corrected_text(const edit_names& names, const edit_pass_screens& screens, held_output& held,
                             edit_counts& counts) {
  look_ahead_window window(slot_blocks(text_slot));
  if (outcome refused = start_window(window, names.edited, screens)) return refused;
  if (outcome refused = held.hold(names.edited, names.text)) return refused;
  edit_output out(output_slot);
  counts = run_edit_operation(state().edit_op, window, out);
  outcome failed = out.failure();
  if (!failed) failed = slot_read_failure(text_slot);
  if (failed) {
    slot_close(output_slot);
    return failed;
  }
  return slot_flush(output_slot, true);
}

// The text was closed with every slot; while it is unchanged on disk it
// is opened again, so that the next pass reads it whole.
outcome reload_after(failure refused, const edit_names& names) {
  load_text_slot(names.loaded);
  return refused;
}

}  // namespace

outcome start_window(look_ahead_window& window, std::string_view edited, const edit_pass_screens& screens) {
  program_state& s = state();
  if (const int error = slot_seek(text_slot, 0); error != 0) return write_error(error);
  s.target_name = edited;
  screens.working();
  if (outcome refused = slot_open_write(output_slot, screens.notice)) return refused;
  window.fill_window();
  return std::nullopt;
}

outcome run_edit_pass(const edit_pass_screens& screens) {
  program_state& s = state();
  if (!s.slots[text_slot].loaded) return failure{failure_box::nothing_to_do};
  choose_out_ext();
  edit_names names;
  if (outcome missing = find_names(names)) return missing;
  if (outcome refused = refuse_unsafe(names)) return refused;
  held_output held;
  edit_counts counts;
  if (outcome failed = write_corrected_text(names, screens, held, counts)) return failed;
  screens.result(s.edit_op, counts);
  close_all_slots();
  if (!delete_if_exists(names.backup)) return reload_after({failure_box::cannot_delete, names.backup}, names);
  if (!rename_file(names.text, names.backup))
    return reload_after({failure_box::cannot_rename, names.text, names.backup}, names);
  // Only the file this pass wrote takes the text's name, never a link put
  // in its place; failing that, the text goes back under its own name.
  if (dos::rename_own(held.handle(), names.edited, names.text) != 0) {
    const failure refused{failure_box::cannot_rename, names.edited, names.text};
    if (rename_file(names.backup, names.text)) return reload_after(refused, names);
    s.slots[text_slot].loaded = false;
    return refused;
  }
  held.placed();
  screens.load_text(names.loaded);
  return std::nullopt;
}

}  // namespace recoder
