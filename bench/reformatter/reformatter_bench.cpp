// Each line and paragraph operation of the reformatter on a Russian text of
// 100 MB (or as many MB as the first argument says), headless with the
// progress bar on. Every row gives the operation's processor time and its
// ratio to the floor, a plain read-table-write loop over the same file, and
// to its peer among the common tools: fold -s -w 75 for splitting, fmt -w 75
// for the rest. The operations with a goal against the floor print it
// beside the ratio. Reflowing runs on a twin of the text with LF line ends
// too, against the run on the CR LF text. Medians of five paired runs.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/reformatter/reformatter_bench_support.h"
#include "platform/dos/dos.h"
#include "platform/screen/headless.h"
#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"
#include "reformatter/screens/job_screen.h"
#include "tests/support/scratch_directory.h"

using namespace reformatter;

namespace {

constexpr int runs = 5;

struct peer {
  const char* name;
  const char* command;  // reads the text on its input
};
constexpr peer fold{"fold -s -w 75", "fold -s -w 75"}, fmt{"fmt -w 75", "fmt -w 75"};

struct operation {
  const char* name;
  const std::string* input;
  std::function<void()> run;
  const peer* compared_with;
  double floor_goal;  // 0: none
  bool twin_of_previous = false;  // the text of the row before with LF line ends
};

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  platform::use_headless();
  show_jobs_on_screen();
  const test_support::scratch_directory scratch{"reflowbench"};
  const std::string dir = scratch.path().string();
  const std::string host_file = dir + "/text.txt", scratch_out = dir + "/peer.out";
  state().file_name = dos::from_host_argument(host_file);

  const std::size_t size = megabytes << 20;
  const std::string wrapped = bench::russian_text(bench::text_form::wrapped, size),
                    long_lines = bench::russian_text(bench::text_form::one_line_paragraphs, size),
                    unix_wrapped = bench::with_unix_line_ends(wrapped);
  const operation operations[] = {
      {"split_lines", &long_lines, bench::job_run<reflow_job>(&reflow_job::split_lines), &fold, 3.0},
      {"merge_paragraphs", &wrapped, bench::job_run<reflow_job>(&reflow_job::merge_paragraphs), &fmt, 0},
      {"reflow_paragraphs", &wrapped, bench::job_run<reflow_job>(&reflow_job::reflow_paragraphs), &fmt, 2.5},
      {"reflow, LF ends", &unix_wrapped, bench::job_run<reflow_job>(&reflow_job::reflow_paragraphs), &fmt, 2.5,
       true},
      {"add empty lines", &wrapped, bench::job_run<paragraph_spacer>(&paragraph_spacer::run), &fmt, 0},
      {"remove_empty_lines", &wrapped, bench::job_run<empty_line_filter>(&empty_line_filter::remove_empty_lines),
       &fmt, 0},
      {"collapse_empty_lines", &wrapped,
       bench::job_run<empty_line_filter>(&empty_line_filter::collapse_empty_lines), &fmt, 0},
  };

  std::printf("%zu MB, headless, progress bar on; processor seconds (user + system), median of %d\n", megabytes,
              runs);
  std::printf("%-21s %7s %7s %6s %5s  %-13s %7s %6s\n", "operation", "job", "floor", "ratio", "goal", "peer",
              "peer", "ratio");
  double previous_job = 0;
  for (const auto& op : operations) {
    const std::string command = std::string(op.compared_with->command) + " < '" + host_file + "' > '" +
                                scratch_out + "'";
    // Paired runs, interleaved so that a slow moment of the machine falls on
    // all three alike; each starts from a fresh copy of the text.
    std::vector<double> floors, peers, jobs;
    for (int i = 0; i < runs; ++i) {
      std::ofstream(host_file, std::ios::binary | std::ios::trunc) << *op.input;
      floors.push_back(bench::seconds_of([&] { bench::plain_map_loop(host_file, scratch_out, koi_to_dos_map); }));
      bool peer_failed = false;
      peers.push_back(bench::seconds_of([&] { peer_failed = std::system(command.c_str()) != 0; }));
      if (peer_failed) {
        std::fprintf(stderr, "%s failed\n", op.compared_with->name);
        return 1;
      }
      jobs.push_back(bench::seconds_of(op.run));
    }
    const double floor = bench::median_of(floors), peer = bench::median_of(peers), job = bench::median_of(jobs);
    char goal[8] = "-";
    if (op.floor_goal > 0) std::snprintf(goal, sizeof goal, "%.1f", op.floor_goal);
    std::printf("%-21s %7.3f %7.3f %6.2f %5s  %-13s %7.3f %6.2f\n", op.name, job, floor, job / floor, goal,
                op.compared_with->name, peer, job / peer);
    if (op.twin_of_previous)
      std::printf("%-21s   the same on LF line ends against CR LF: %.2f\n", "", job / previous_job);
    previous_job = job;
  }
}
