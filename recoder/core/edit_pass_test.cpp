// The editorial pass on real files: the text replaced and its backup kept,
// the refusals that touch nothing, and each failure followed by a rerun
// that must never wipe the text.
#include "recoder/core/edit_pass.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/runtime/cp866.h"
#include "recoder/core/edit_reference_test_support.h"
#include "recoder/core/recoder_test_support.h"
#include "recoder/core/text_file.h"

using namespace recoder;
namespace fs = std::filesystem;

namespace {

// Wrapped Russian lines with DOS line ends and hyphens, past three blocks
// of the text slot.
std::string long_text() {
  std::string text;
  // Each group of three is a paragraph end with two trailing spaces, then two indented lines
  // ending in a hyphen. Only the second hyphen line is followed by a line without indent, so a
  // joining operation meets line ends to join and line ends to leave.
  for (int i = 0; text.size() < 3 * text_buffer_size; ++i)
    text += std::string(i % 3 ? "  съешь же ещё этих мягких пере-\r\n"_cp866 : "французских булок  \r\n\r\n"_cp866);
  return text;
}

// Runs the pass with screens that record what they are shown, so a test can check the boxes as
// well as the files.
class edit_pass : public recoder_dir {
 protected:
  void load_text(const std::string& name, const std::string& text, int op) {
    put(name, text);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(load_text_slot(name), std::nullopt);
    state().edit_op = op;
  }

  outcome run() {
    return run_edit_pass({[this] { ++working_boxes; }, [](const failure&) {},
                          [this](int op, const edit_counts& counts) {
                            // The pass calls this once the output is flushed and before
                            // slot_place, so before_renames sees the finished temporary file
                            // beside the untouched text.
                            results.push_back({op, counts});
                            if (before_renames) before_renames();
                          },
                          [this](std::string_view name) { reload = load_text_slot(name); }});
  }

  // Lists hidden names too, so a leftover temporary file fails the comparison. Directory order is
  // unspecified, hence the sort; it goes by byte value, which puts TEXT.TXT before TEXT.sav.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // What the text slot now holds, from its first byte.
  std::string loaded_text() {
    EXPECT_TRUE(slot(text_slot).loaded);
    // Without the seek the read would start wherever the last one stopped.
    EXPECT_EQ(slot_seek(text_slot, 0), 0);
    return read_rest(text_slot);
  }

  int working_boxes = 0;
  std::vector<std::pair<int, edit_counts>> results;
  std::function<void()> before_renames;
  // Starts as a failure that no test expects, so a reload that never ran cannot pass for a good
  // one.
  outcome reload = failure{failure_box::no_memory};
};

mode_t permissions(const std::string& host_path) {
  struct stat st {};
  EXPECT_EQ(stat(host_path.c_str(), &st), 0);
  // Drops the file type bits and keeps the permissions with the setuid, setgid and sticky bits.
  return st.st_mode & 07777;
}

}  // namespace

TEST_F(edit_pass, the_corrected_text_takes_the_name_and_the_old_one_is_kept_as_sav) {
  // Two line ends are joined: the first takes its hyphen with it, the second becomes a space. The
  // last one has nothing after it and stays, which gives dos_joins 2 and dos_hyphens 1.
  const std::string text{"Ах, пере-\r\nнос\r\nи ещё\r\n"_cp866};
  put("LETTER.sav", "an older backup");
  load_text("LETTER.TXT", text, remove_hyphens);
  EXPECT_EQ(run(), std::nullopt);
  const std::string corrected{"Ах, перенос и ещё\r\n"_cp866};
  EXPECT_EQ(contents("LETTER.TXT"), corrected);
  EXPECT_EQ(contents("LETTER.sav"), text);
  EXPECT_EQ(files(), (std::vector<std::string>{"LETTER.TXT", "LETTER.sav"}));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], (std::pair{int{remove_hyphens}, edit_counts{.dos_joins = 2, .dos_hyphens = 1}}));
  EXPECT_EQ(working_boxes, 1);
  EXPECT_EQ(reload, std::nullopt);
  EXPECT_EQ(loaded_text(), corrected);
}

TEST_F(edit_pass, a_big_text_is_corrected_whole_pass_after_pass) {
  const std::string text = long_text();
  load_text("BIG.TXT", text, remove_trailing_space);
  const std::string once = reference::run(remove_trailing_space, text).text;
  EXPECT_EQ(run(), std::nullopt);
  // Works on the text that the first run's load_text callback loaded again, so the backup ends up
  // holding the once-corrected text and the original is gone.
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(contents("BIG.TXT"), reference::run(remove_trailing_space, once).text);
  EXPECT_EQ(contents("BIG.sav"), once);
}

// The corrected text waits under a hidden temporary name until it is whole;
// no scratch file of a visible name is ever made, so a NOTE.777 is a text
// like any other.
TEST_F(edit_pass, the_corrected_text_waits_under_a_temporary_name_only) {
  load_text("NOTE.777", "a  b", squeeze_two_spaces);
  before_renames = [&] {
    EXPECT_EQ(contents(".NOTE.777.partial"), "a b");
    EXPECT_EQ(contents("NOTE.777"), "a  b");
  };
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(files(), (std::vector<std::string>{"NOTE.777", "NOTE.sav"}));
  EXPECT_EQ(contents("NOTE.777"), "a b");
}

TEST_F(edit_pass, the_text_keeps_its_permission_bits) {
  load_text("PRIVATE.TXT", "a  b", squeeze_two_spaces);
  // Changed after the load, so it is the bits at the time of the pass that must carry over.
  chmod(host("PRIVATE.TXT").c_str(), 0600);
  // The temporary file must be as private as the text while it waits, not just after the rename.
  before_renames = [&] { EXPECT_EQ(permissions(host(".PRIVATE.TXT.partial")), 0600u); };
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(permissions(host("PRIVATE.TXT")), 0600u);
  EXPECT_EQ(permissions(host("PRIVATE.sav")), 0600u);
}

TEST_F(edit_pass, a_text_loaded_through_a_link_is_corrected_where_the_link_points) {
  fs::create_directory(host("real"));
  put("real/TEXT.TXT", " a");
  // A relative target counts from the link's own directory.
  fs::create_symlink("real/TEXT.TXT", host("LINK.TXT"));
  ASSERT_EQ(load_text_slot("LINK.TXT"), std::nullopt);
  state().edit_op = remove_leading_space;
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(host("LINK.TXT")));
  EXPECT_EQ(contents("LINK.TXT"), "a");
  EXPECT_EQ(contents("real/TEXT.sav"), " a");
  // No LINK.sav appears here: the backup belongs beside the real file.
  EXPECT_EQ(files(), (std::vector<std::string>{"LINK.TXT", "real"}));
}

TEST_F(edit_pass, refusals_touch_nothing) {
  struct row {
    const char* what;
    std::function<void()> set_up;
    failure refused;
  };
  const row rows[] = {
      {"no text loaded", [] { slot(text_slot).loaded = false; }, {failure_box::nothing_to_do}},
      {"a .sav text, whose backup would be itself",
       [&] { load_text("OLD.SAV", "a  b", squeeze_two_spaces); },
       {failure_box::cannot_delete, "OLD.sav"}},
      {"a read-only text",
       [&] {
         load_text("FIXED.TXT", "a  b", squeeze_two_spaces);
         chmod(host("FIXED.TXT").c_str(), 0444);
       },
       {failure_box::cannot_open, "FIXED.TXT"}},
  };
  for (const row& r : rows) {
    // The rows share one directory, so files of earlier rows remain. Each row starts from a
    // freshly loaded text, and every file holds the same bytes, which lets one comparison below
    // cover them all.
    load_text("TEXT.TXT", "a  b", squeeze_two_spaces);
    r.set_up();
    const std::vector<std::string> before = files();
    EXPECT_EQ(run(), r.refused) << r.what;
    EXPECT_EQ(files(), before) << r.what;
    // The working box comes only after the refusals have been passed.
    EXPECT_EQ(working_boxes, 0) << r.what;
    for (const std::string& name : before) EXPECT_EQ(contents(name), "a  b") << r.what << ": " << name;
  }
}

TEST_F(edit_pass, a_failed_write_changes_nothing_and_a_rerun_corrects_the_text) {
  const std::string text = long_text(), corrected = reference::run(glue_lines, text).text;
  put("TEXT.sav", "an older backup");
  load_text("TEXT.TXT", text, glue_lines);
  dos::fault::fail_writes_after(output_buffer_size);
  EXPECT_EQ(run(), (failure{failure_box::write_error, {}, {}, dos::error::disk_write}));
  // Left on, the fault would also stop the rerun below.
  dos::fault::clear();
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(slot(output_slot).open);
  EXPECT_EQ(contents("TEXT.TXT"), text);
  EXPECT_EQ(contents("TEXT.sav"), "an older backup");
  EXPECT_EQ(files(), (std::vector<std::string>{"TEXT.TXT", "TEXT.sav"}));
  // After a failure the pass reloads the text itself, not through the load_text callback, so the
  // slot is checked here and not `reload`.
  EXPECT_EQ(loaded_text(), text);
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(contents("TEXT.TXT"), corrected);
  EXPECT_EQ(contents("TEXT.sav"), text);
}

// The text is read again from its first byte once it is locked: what a
// program changed since the load is corrected as it now stands.
TEST_F(edit_pass, a_text_changed_since_its_load_is_corrected_as_it_is_now) {
  const std::string text = long_text();
  load_text("TEXT.TXT", text, glue_lines);
  // Half a buffer is shorter than the block already loaded, so a pass that trusted the bytes in
  // memory would write text the file no longer has.
  const std::string now = text.substr(0, text_buffer_size / 2);
  put("TEXT.TXT", now);
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(contents("TEXT.TXT"), reference::run(glue_lines, now).text);
  EXPECT_EQ(contents("TEXT.sav"), now);
}

// A read-only older backup gives way like any other, once the corrected
// text is whole.
TEST_F(edit_pass, a_read_only_older_backup_gives_way) {
  const std::string text = long_text(), corrected = reference::run(glue_lines, text).text;
  // The pass checks the read-only bit of the text alone; for the backup it matters only that it is
  // a plain file and not the text itself.
  put("TEXT.sav", "old backup", 0444);
  load_text("TEXT.TXT", text, glue_lines);
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(contents("TEXT.TXT"), corrected);
  EXPECT_EQ(contents("TEXT.sav"), text);
  EXPECT_EQ(files(), (std::vector<std::string>{"TEXT.TXT", "TEXT.sav"}));
}

// Another file put at the text's name behind the lock's back is neither
// made the backup nor replaced; the corrected text goes.
TEST_F(edit_pass, a_file_put_in_the_texts_place_meanwhile_is_left_alone) {
  const std::string text = long_text();
  load_text("TEXT.TXT", text, glue_lines);
  // The swap comes after the refusal checks and the last write, so only slot_place can still
  // notice it.
  before_renames = [&] {
    fs::rename(host("TEXT.TXT"), host("AWAY.TXT"));
    put("TEXT.TXT", "someone else's");
  };
  // The refused rename is the one from the text to its backup, so the box carries those two names.
  EXPECT_EQ(run(), (failure{failure_box::cannot_rename, "TEXT.TXT", "TEXT.sav"}));
  EXPECT_EQ(contents("TEXT.TXT"), "someone else's");
  EXPECT_EQ(contents("AWAY.TXT"), text);
  // Neither a backup nor the temporary file is left behind.
  EXPECT_EQ(files(), (std::vector<std::string>{"AWAY.TXT", "TEXT.TXT"}));
}

TEST_F(edit_pass, a_text_corrected_to_nothing_gives_the_not_found_box_on_its_reload) {
  load_text("SPACE.TXT", " ", remove_trailing_space);
  // The pass itself succeeds: the callback returns nothing, so a failed reload is known only to
  // the screens.
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(reload, (failure{failure_box::not_found, "SPACE.TXT"}));
  EXPECT_FALSE(slot(text_slot).loaded);
  EXPECT_EQ(contents("SPACE.sav"), " ");
}

TEST_F(edit_pass, too_little_space_or_an_empty_text_writes_nothing) {
  load_text("TEXT.TXT", "a  b", squeeze_two_spaces);
  dos::fault::pretend_free_space(3);
  EXPECT_EQ(run(), failure{failure_box::low_space_refused});
  EXPECT_EQ(files(), std::vector<std::string>{"TEXT.TXT"});
  // The pass closes its slots on failure too, so a loaded text here means it was loaded again.
  EXPECT_TRUE(slot(text_slot).loaded);

  put("EMPTY.TXT");
  EXPECT_EQ(load_text_slot("EMPTY.TXT"), (failure{failure_box::not_found, "EMPTY.TXT"}));
  // The free-space fault has not been cleared, yet this box wins because the check for a loaded
  // text comes first.
  EXPECT_EQ(run(), failure{failure_box::nothing_to_do});
  EXPECT_EQ(files(), (std::vector<std::string>{"EMPTY.TXT", "TEXT.TXT"}));
}
