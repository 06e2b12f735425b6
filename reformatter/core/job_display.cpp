#include "reformatter/core/job_display.h"

namespace reformatter {
namespace {

// For a job run with no screen to show on: a test of the jobs, a
// benchmark of their passes.
class no_display final : public job_display {
 public:
  void show_box(std::span<const std::string_view>) override {}
  void wait_for_key() override {}
  void show_progress(int, int) override {}
  void job_ended() override {}
};

no_display nowhere;
job_display* shown_on = &nowhere;

}  // namespace

void show_jobs_on(job_display* display) { shown_on = display != nullptr ? display : &nowhere; }

job_display& jobs_display() { return *shown_on; }

}  // namespace reformatter
