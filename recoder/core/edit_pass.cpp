#include "recoder/core/edit_pass.h"

#include <string>

#include "platform/dos/links.h"
#include "platform/dos/replace_file.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/edit_output.h"
#include "recoder/core/edit_window.h"
#include "recoder/core/slots.h"
#include "recoder/core/state.h"
#include "recoder/core/text_file.h"

namespace recoder {

namespace {

// A text loaded through a symbolic link is rewritten where the link points,
// with its backup beside it, so that the link stays a link to the corrected
// text.
struct edit_names {
  std::string loaded;  // the name the text was loaded under
  std::string text, backup;
};

outcome find_names(edit_names& names) {
  const program_state& s = state();
  names.loaded = s.dir_part + s.name_part + s.ext_part;
  if (dos::resolve_links(names.loaded, names.text) != 0) return failure{failure_box::not_found, names.loaded};
  const name_parts real = split_name(names.text);
  names.backup = real.dir + real.name + ".sav";
  // A host name that does not fit 8.3 has an alias that may move to another
  // file; its backup is named after the host name itself.
  if (std::string own = dos::host_stem_name(names.text, "sav"); !own.empty()) names.backup = std::move(own);
  return std::nullopt;
}

// Refusals that leave every file as it is.
outcome refuse_unsafe(const edit_names& names) {
  // A backup that is the text would take the text's place, and only a plain
  // file ever gives way to a backup.
  dos::name_holds backup_holds{};
  if (const int error = dos::what_name_holds(names.backup, backup_holds); error != 0) return write_error(error);
  if (reaches_text_file(names.backup) || backup_holds == dos::name_holds::other)
    return failure{failure_box::cannot_delete, names.backup};
  std::uint8_t attr = 0;
  if (const int error = dos::get_attributes(names.text, attr); error != 0) return write_error(error);
  if (attr & dos::attribute::read_only) return failure{failure_box::cannot_open, names.text};
  return std::nullopt;
}

outcome write_corrected_text(const edit_names& names, const edit_pass_screens& screens, edit_counts& counts) {
  program_state& s = state();
  look_ahead_window window(slot_blocks(text_slot));
  s.target_name = names.text;
  screens.working();
  if (outcome refused = slot_open_rewrite(screens.notice, names.text, names.backup)) return refused;
  window.fill_window();
  edit_output out(output_slot);
  counts = run_edit_operation(s.edit_op, window, out);
  outcome failed = out.failure();
  if (!failed) failed = slot_read_failure(text_slot);
  if (!failed) failed = slot_flush(output_slot, true);
  return failed;
}

}  // namespace

outcome run_edit_pass(const edit_pass_screens& screens) {
  program_state& s = state();
  if (!s.slots[text_slot].loaded) return failure{failure_box::nothing_to_do};
  choose_out_ext();
  edit_names names;
  if (outcome missing = find_names(names)) return missing;
  if (outcome refused = refuse_unsafe(names)) return refused;
  s.backup_name = names.backup;
  const output_removed_on_stop removal;
  edit_counts counts;
  outcome failed = write_corrected_text(names, screens, counts);
  if (!failed) {
    screens.result(s.edit_op, counts);
    failed = slot_place(output_slot, names.backup);
  }
  close_all_slots();
  // The text is as it was, or corrected whole; either way it is loaded
  // again under its own name.
  if (failed) {
    load_text_slot(names.loaded);
    return failed;
  }
  screens.load_text(names.loaded);
  return std::nullopt;
}

}  // namespace recoder
