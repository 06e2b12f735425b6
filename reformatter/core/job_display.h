// What a text job shows the user while it runs: the box that says why it
// cannot run, the key that box waits for, and the progress bar. The jobs
// never draw: the screens hand them a display, and until one is handed in
// a job shows nothing and waits for no key.
#pragma once

#include <span>
#include <string_view>

namespace reformatter {

class job_display {
 public:
  virtual ~job_display() = default;

  // The lines of a box in the middle of the screen, each of its width.
  virtual void show_box(std::span<const std::string_view> lines) = 0;
  // Waits until the user has read the box.
  virtual void wait_for_key() = 0;
  // The bar's squares from `first` to `last` (columns, 2 to
  // progress_columns) are due; the ones before were shown already.
  virtual void show_progress(int first, int last) = 0;
  // A job has ended, however: what it showed gives the screen back.
  virtual void job_ended() = 0;
};

// The progress bar grows to this column when the whole text is done.
inline constexpr int progress_columns = 78;

// The display jobs show on from now; null: nowhere.
void show_jobs_on(job_display* display);
job_display& jobs_display();

}  // namespace reformatter
