// The screen the text jobs show on: their boxes yellow on red in the
// middle of the menu, over cells kept on the spare page, and the progress
// bar below the menu's items.
#pragma once

#include <span>
#include <string_view>

#include "reformatter/core/job_display.h"

namespace reformatter {

class job_screen final : public job_display {
 public:
  void show_box(std::span<const std::string_view> lines) override;
  void wait_for_key() override;
  void show_progress(int first, int last) override;
  void job_ended() override;
};

// Every job from now shows on the screen.
void show_jobs_on_screen();

// The menu's box for a file that is not there: how to start the program.
void show_usage_box();

}  // namespace reformatter
