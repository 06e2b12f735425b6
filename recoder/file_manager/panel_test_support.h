// A file manager run in a scratch directory tree on the headless machine:
// the tree is made with host calls, keys come from a script, and the
// panel is read back from screen memory.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_test_support.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/video.h"
#include "recoder/file_manager/file_manager.h"
#include "recoder/file_manager/panel_entry.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"
#include "tests/support/screen_cells.h"

namespace file_manager {

namespace scan = keyboard::scan;
using platform::key_script;

class panel_test : public dos_dir {
 protected:
  void SetUp() override {
    dos_dir::SetUp();
    machine_ = &platform::use_headless();
    reset_screen();
    reset_file_manager();
    here_ = current_directory();
  }

  // One call; the script must end it (Esc, F10 or a pick).
  std::string run(key_script keys) {
    machine_->add_keys(std::move(keys));
    std::string picked = "<not set>";
    run_file_manager(picked);
    EXPECT_EQ(machine_->keys_left(), 0u);
    return picked;
  }

  static std::string cells(int column, int row, int count) { return test_support::cell_bytes(column, row, count); }

  // The list cell drawn highlighted, white on blue, where the run stopped.
  static std::string highlighted() {
    for (int x : {27, 40, 53, 66})
      for (int y = 2; y <= 21; ++y)
        if (video::attr_at(x, y) == 0x1F) return cells(x, y, 12);
    return "<none>";
  }

  static std::string utf8(const std::string& cp866_bytes) { return cp866::to_utf8(cp866_bytes); }

  // The display form of a file name ("a.txt" -> "a       .txt").
  static std::string file_cell(const std::string& name, char separator = ' ') {
    const auto dot = name.find('.');
    std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    base.resize(8, ' ');
    ext.resize(3, ' ');
    return base + separator + ext;
  }

  platform::headless_backend* machine_ = nullptr;
  std::string here_;  // the scratch directory as DOS names it
};

}  // namespace file_manager
