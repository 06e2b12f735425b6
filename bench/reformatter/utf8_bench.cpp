// Reflowing and splitting 100 MB of Russian text in UTF-8 with LF line
// ends (or as many MB as the first argument says), headless with the
// progress bar on: the operation's processor time on the UTF-8 file, on
// its CP866 twin, and fmt -w 75 and fold -s -w 75 on the UTF-8 file,
// medians of five interleaved runs, each from a fresh copy. Then the peak
// resident memory of QAX_TEXT -o reflow on 10 MB and on 1 GB of the UTF-8
// text (or as many MB as the second argument says): the same at both sizes
// when memory stays flat.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/reformatter/reformatter_bench_support.h"
#include "platform/dos/dos.h"
#include "platform/runtime/cp866.h"
#include "platform/screen/headless.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"
#include "reformatter/screens/job_screen.h"
#include "tests/support/scratch_directory.h"

using namespace reformatter;

namespace {

constexpr int runs = 5;

// The UTF-8 form of a CP866 text, its control bytes as themselves.
std::string utf8_of(const std::string& cp866_text) {
  std::string text;
  text.reserve(cp866_text.size() * 2);
  for (const char c : cp866_text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80)
      text += c;
    else
      cp866::append_utf8(text, cp866::to_unicode(byte));
  }
  return text;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

double peer_seconds(const std::string& command) {
  bool failed = false;
  const double seconds = bench::seconds_of([&] { failed = std::system(command.c_str()) != 0; });
  if (failed) {
    std::fprintf(stderr, "%s failed\n", command.c_str());
    std::exit(1);
  }
  return seconds;
}

// The largest resident set of QAX_TEXT -o reflow on the file, in MB, as
// GNU time reports it. A child of this process would not do: the kernel
// counts into a child's peak the pages of the process it was forked from,
// which holds the texts.
double peak_megabytes_of_reflow(const std::string& host_file, const std::string& report) {
  const std::string command =
      "/usr/bin/time -f %M -o '" + report + "' '" QAX_TEXT_PROGRAM "' -o reflow -- '" + host_file + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "%s failed\n", command.c_str());
    std::exit(1);
  }
  double kilobytes = 0;
  std::ifstream(report) >> kilobytes;
  return kilobytes / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const std::size_t large_megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1024;
  platform::use_headless();
  show_jobs_on_screen();
  const test_support::scratch_directory scratch{"utf8bench"};
  const std::string dir = scratch.path().string();
  const std::string host_file = dir + "/text.txt", peer_out = dir + "/peer.out";
  state().file_name = dos::from_host_argument(host_file);

  // The CP866 texts are cut so that their UTF-8 twins are the size asked.
  const std::size_t size = (megabytes << 20) * 10 / 18;
  const std::string wrapped = bench::with_unix_line_ends(bench::russian_text(bench::text_form::wrapped, size));
  const std::string long_lines =
      bench::with_unix_line_ends(bench::russian_text(bench::text_form::one_line_paragraphs, size));
  const struct {
    const char* name;
    const std::string* cp866;
    std::function<void()> run;
    const char* peer_name;
  } operations[] = {
      {"reflow", &wrapped, bench::job_run<reflow_job>(&reflow_job::reflow_paragraphs), "fmt -w 75"},
      {"split", &long_lines, bench::job_run<reflow_job>(&reflow_job::split_lines), "fold -s -w 75"},
  };

  std::printf("UTF-8 Russian text, LF ends, headless, progress bar on; processor seconds, median of %d\n", runs);
  std::printf("%-7s %6s %8s %8s %6s %9s %9s %6s %6s\n", "", "MB", "UTF-8", "CP866", "ratio", "fmt -w75", "fold -s",
              "/fmt", "/fold");
  for (const auto& op : operations) {
    const std::string utf8 = utf8_of(*op.cp866);
    const std::string in_out = " < '" + host_file + "' > '" + peer_out + "'";
    std::vector<double> utf8_times, cp866_times, fmt_times, fold_times;
    for (int i = 0; i < runs; ++i) {
      write_file(host_file, utf8);
      fmt_times.push_back(peer_seconds("fmt -w 75" + in_out));
      fold_times.push_back(peer_seconds("fold -s -w 75" + in_out));
      utf8_times.push_back(bench::seconds_of(op.run));
      write_file(host_file, *op.cp866);
      cp866_times.push_back(bench::seconds_of(op.run));
    }
    const double on_utf8 = bench::median_of(utf8_times), on_cp866 = bench::median_of(cp866_times),
                 fmt = bench::median_of(fmt_times), fold = bench::median_of(fold_times);
    std::printf("%-7s %6zu %8.3f %8.3f %6.2f %9.3f %9.3f %6.2f %6.2f\n", op.name, utf8.size() >> 20, on_utf8, on_cp866,
                on_utf8 / on_cp866, fmt, fold, on_utf8 / fmt, on_utf8 / fold);
  }

  // The large file is written a piece at a time, so that this process holds
  // no more of it than the small one.
  const std::string piece = utf8_of(bench::russian_text(bench::text_form::wrapped, (10u << 20) * 10 / 18));
  std::printf("peak resident memory of QAX_TEXT -o reflow:\n");
  for (const std::size_t wanted : {std::size_t{10}, large_megabytes}) {
    {
      std::ofstream out(host_file, std::ios::binary | std::ios::trunc);
      for (std::size_t written = 0; written < (wanted << 20); written += piece.size()) out << piece;
    }
    std::printf("  %5zu MB of text: %6.1f MB\n", wanted, peak_megabytes_of_reflow(host_file, peer_out));
  }
}
