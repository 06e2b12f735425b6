// Each line and paragraph operation of the reformatter on a 10 MB Russian
// text, headless with the progress bar on, against fmt -w 75 reflowing the
// same text. Prints the processor time of each and its ratio to fmt.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/reformatter_bench_support.h"
#include "platform/dos/dos.h"
#include "platform/screen/headless.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"
#include "tests/support/scratch_directory.h"

using namespace reformatter;

// Both tools are timed on one host file. Its path goes into the program state once, before any job
// runs, and every round rewrites the file under that same name.
int main() {
  platform::use_headless();
  const test_support::scratch_directory scratch{"reflowbench"};
  const std::string dir = scratch.path().string();
  const std::string host_file = dir + "/text.txt", fmt_out = dir + "/fmt.out";
  state().file_name = dos::from_host_argument(host_file);

  const std::string wrapped = bench::russian_text(bench::text_form::wrapped),
                    long_lines = bench::russian_text(bench::text_form::one_line_paragraphs);
  struct operation {
    const char* name;
    const std::string* input;
    std::function<void()> run;
  };
  // Splitting needs lines that are too long, so it alone takes the one-line paragraphs. The rows
  // hold pointers to the two texts, which must outlive the table.
  const operation operations[] = {
      {"split_lines", &long_lines, bench::job_run<reflow_job>(&reflow_job::split_lines)},
      {"merge_paragraphs", &wrapped, bench::job_run<reflow_job>(&reflow_job::merge_paragraphs)},
      {"reflow_paragraphs", &wrapped, bench::job_run<reflow_job>(&reflow_job::reflow_paragraphs)},
      {"add empty lines", &wrapped, bench::job_run<paragraph_spacer>(&paragraph_spacer::run)},
      {"remove_empty_lines", &wrapped, bench::job_run<empty_line_filter>(&empty_line_filter::remove_empty_lines)},
      {"collapse_empty_lines", &wrapped, bench::job_run<empty_line_filter>(&empty_line_filter::collapse_empty_lines)},
  };

  std::printf("%-22s %8s %8s %7s   (%zu bytes, headless, progress bar on)\n", "operation", "job s", "fmt s",
              "ratio", wrapped.size());
  const std::string fmt_command = "fmt -w 75 < '" + host_file + "' > '" + fmt_out + "'";
  for (const auto& op : operations) {
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before fmt opens it. Truncation drops what the previous job left there.
    std::ofstream(host_file, std::ios::binary | std::ios::trunc) << *op.input;
    int fmt_status = 0;
    // fmt goes first because it only reads the file, so the job still finds the same bytes. The
    // status comes out through the capture, as seconds_of returns the time.
    const double fmt = bench::seconds_of([&] { fmt_status = std::system(fmt_command.c_str()); });
    if (fmt_status != 0) {
      std::fprintf(stderr, "fmt failed\n");
      return 1;
    }
    const double job = bench::seconds_of(op.run);
    // A ratio above 1 means the job was slower: 0.30 s against 0.20 s prints 1.50.
    std::printf("%-22s %8.4f %8.4f %7.2f\n", op.name, job, fmt, job / fmt);
  }
}
