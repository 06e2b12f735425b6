// For the editorial and user-table screens' tests: a fresh directory and
// recoder state on the headless machine, and a call run until the box it
// waits in, where the script of keys runs dry.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "platform/screen/program_exit.h"
#include "recoder/core/recoder_test_support.h"
#include "recoder/file_manager/screen_toolkit.h"
#include "recoder/file_manager/shared_state.h"
#include "recoder/screens/fresh_start.h"

class edit_screens : public recoder_dir {
 protected:
  void SetUp() override {
    recoder_dir::SetUp();
    machine_ = &platform::use_headless();
    file_manager::reset_screen();
    recoder::reset_recoder();
    ASSERT_TRUE(recoder::reserve_slot_buffers());
  }

  // True when the call stopped in a box waiting for a key the script lacks.
  bool stops_in_a_box(platform::key_script keys, const std::function<void()>& call) {
    machine_->add_keys(std::move(keys));
    try {
      call();
    } catch (const platform::script_exhausted&) {
      return true;
    }
    return false;
  }

  platform::headless_backend* machine_ = nullptr;
};
