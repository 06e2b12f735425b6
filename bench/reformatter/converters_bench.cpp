// Each character-wise operation of the reformatter on a 10 MB Russian text,
// headless with the progress bar on, against the plainest loop that does the
// same amount of work: read a block, map it through a table, write it; the
// echo slicer, which works on lines, against fmt. Prints the time of each
// and its ratio to its baseline.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/reformatter/reformatter_bench_support.h"
#include "platform/dos/dos.h"
#include "platform/screen/headless.h"
#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/echo_slicer.h"
#include "reformatter/core/iso_converter.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/win_converter.h"
#include "reformatter/screens/job_screen.h"
#include "tests/support/scratch_directory.h"

namespace {

using namespace reformatter;

// The direction of a conversion is the menu page it was chosen on.
template <class Job, class Operation>
std::function<void()> converter_run(Operation operation, bool normal_mode) {
  const auto run = bench::job_run<Job>(operation);
  return [=] {
    state().normal_mode = normal_mode;
    run();
  };
}

}  // namespace

int main() {
  platform::use_headless();
  show_jobs_on_screen();
  const test_support::scratch_directory scratch{"convbench"};
  const std::string dir = scratch.path().string();
  const std::string host_file = dir + "/text.txt", host_copy = dir + "/plain.out";

  const std::string text = bench::russian_text(bench::text_form::wrapped),
                    page = bench::russian_text(bench::text_form::html_page);
  const auto put = [&](const std::string& bytes) {
    std::ofstream(host_file, std::ios::binary | std::ios::trunc) << bytes;
  };
  state().file_name = dos::from_host_argument(host_file);

  // The character operations are measured against the plain loop; the
  // slicer, a line operation, against fmt over the same text.
  const auto plain = [&] { bench::plain_map_loop(host_file, host_copy, koi_to_dos_map); };
  const std::string fmt_command = "fmt -w 75 < '" + host_file + "' > '" + host_copy + "'";
  const auto fmt = [&] {
    if (std::system(fmt_command.c_str()) != 0) std::fprintf(stderr, "fmt failed\n");
  };
  struct operation {
    const char* name;
    const std::string* input;
    std::function<void()> run;
    const char* baseline_name;
    std::function<void()> baseline;
  };
  const operation operations[] = {
      {"KOI8-R -> CP866", &text, converter_run<koi_converter>(&koi_converter::convert_file, true), "plain", plain},
      {"CP866 -> KOI8-R", &text, converter_run<koi_converter>(&koi_converter::convert_file, false), "plain", plain},
      {"ISO -> CP866", &text, converter_run<iso_converter>(&iso_converter::convert_file, true), "plain", plain},
      {"CP866 -> ISO", &text, converter_run<iso_converter>(&iso_converter::convert_file, false), "plain", plain},
      {"Win -> CP866", &text, converter_run<win_converter>(&win_converter::convert_file, true), "plain", plain},
      {"CP866 -> Win", &text, converter_run<win_converter>(&win_converter::convert_file, false), "plain", plain},
      {"HTML -> text", &page, converter_run<win_converter>(&win_converter::html_to_text, true), "plain", plain},
      {"transliterate", &text, converter_run<koi_converter>(&koi_converter::transliterate, false), "plain", plain},
      {"echo slicer", &text,
       [] {
         echo_slicer job;
         job.run();
       },
       "fmt -w 75", fmt},
  };

  std::printf("%zu bytes, headless, progress bar on; processor seconds (user + system)\n", text.size());
  std::printf("%-16s %9s  %-10s %9s %7s\n", "operation", "job", "baseline", "baseline", "ratio");
  for (const auto& op : operations) {
    put(*op.input);
    const double baseline = bench::seconds_of(op.baseline);
    const double job = bench::seconds_of(op.run);
    std::printf("%-16s %9.4f  %-10s %9.4f %7.2f\n", op.name, job, op.baseline_name, baseline, job / baseline);
  }
}
