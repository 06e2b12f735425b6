#include "reformatter/app/internal/operation_dispatch.h"

#include <array>
#include <memory>
#include <new>

#include "platform/screen/program_exit.h"
#include "reformatter/core/echo_slicer.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/file_exists.h"
#include "reformatter/core/iso_converter.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"
#include "reformatter/core/win_converter.h"
#include "reformatter/screens/closing_screens.h"
#include "reformatter/screens/file_dialog.h"

namespace reformatter {
namespace {

constexpr std::uint8_t load_another_file = 86;

// A job too big for the memory left stops the program before any file is
// touched.
template <class Job, class... Start>
std::unique_ptr<Job> make_job(Start... start) {
  try {
    return std::make_unique<Job>(start...);
  } catch (const std::bad_alloc&) {
    platform::runtime_error(platform::heap_overflow);
  }
}

// The job's constructor turns the file into its backup, the operation writes
// the file anew, and the job's end closes both before the menu is painted.
template <class Job, auto operation>
void rewrite_file() {
  const auto job = make_job<Job>(text_job::init);
  ((*job).*operation)();
}

// A code-page conversion maps bytes, and would garble every character of a
// UTF-8 text: such a text is left as it is, and its backup too.
template <class Job>
void convert_cp866_text() {
  auto& s = state();
  s.conversion_refused = text_job::encoding_of_file() == text_encoding::utf8;
  if (s.conversion_refused)
    show_utf8_not_converted();
  else
    rewrite_file<Job, &Job::convert_file>();
}

void slice_for_echo() {
  const auto job = make_job<echo_slicer>();
  job->run();
}

using entry = void (*)();

struct menu_row {
  entry page_a;
  entry page_b;
};

// Several positions share one operation; the converters read normal_mode
// themselves to know the direction.
constexpr std::array<menu_row, 10> menu_rows = {{
    {rewrite_file<reflow_job, &reflow_job::split_lines>,
     rewrite_file<reflow_job, &reflow_job::merge_paragraphs>},
    {rewrite_file<reflow_job, &reflow_job::reflow_paragraphs>,
     rewrite_file<reflow_job, &reflow_job::reflow_paragraphs>},
    {rewrite_file<paragraph_spacer, &paragraph_spacer::run>,
     rewrite_file<empty_line_filter, &empty_line_filter::collapse_empty_lines>},
    {rewrite_file<empty_line_filter, &empty_line_filter::remove_empty_lines>,
     rewrite_file<paragraph_spacer, &paragraph_spacer::run>},
    {rewrite_file<empty_line_filter, &empty_line_filter::collapse_empty_lines>,
     rewrite_file<koi_converter, &koi_converter::transliterate>},
    {convert_cp866_text<koi_converter>, convert_cp866_text<koi_converter>},
    {convert_cp866_text<iso_converter>, convert_cp866_text<iso_converter>},
    {convert_cp866_text<win_converter>, convert_cp866_text<win_converter>},
    {rewrite_file<win_converter, &win_converter::html_to_text>, show_missing_block},
    {slice_for_echo, rewrite_file<reflow_job, &reflow_job::reflow_paragraphs>},
}};

void load_other_file() {
  auto& s = state();
  choose_file(s.picked_file);
  s.file_name = s.picked_file.dialog_result;
  if (!file_exists(s.file_name)) s.menu_choice = 0;
}

}  // namespace

void dispatch_menu_choice() {
  const auto& s = state();
  if (s.menu_choice == load_another_file) {
    load_other_file();
  } else if (s.menu_choice >= 1 && s.menu_choice <= static_cast<int>(menu_rows.size())) {
    const auto& row = menu_rows[s.menu_choice - 1];
    (s.normal_mode ? row.page_a : row.page_b)();
  } else {
    show_missing_block();
  }
}

}  // namespace reformatter
