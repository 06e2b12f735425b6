// The recoder's editorial corrections without a screen, each on a copy
// of TEXT that the pass replaces (NAME.sav keeps the copy), next to a plain
// 64 KB read-write loop over TEXT; and the user-table parser on TABLE.
// Each figure is the median of seven runs, elapsed and processor time, a
// correction's runs taking turns with the plain loop's, so that both see
// the same state of the machine.
// Usage: recoder_edit_bench TEXT TABLE [CORRECTION] (only that correction,
// and no table)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "recoder/core/corrections.h"
#include "recoder/core/edit_pass.h"
#include "recoder/core/slots.h"
#include "recoder/core/text_file.h"
#include "recoder/core/user_table.h"

namespace {

namespace fs = std::filesystem;
using namespace recoder;

struct times {
  double elapsed = 0, processor = 0;
};

double processor_seconds() {
  rusage self{};
  ::getrusage(RUSAGE_SELF, &self);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(self.ru_utime) + seconds(self.ru_stime);
}

// One run of `work`, after `prepare`, which is not timed.
times timed(const std::function<void()>& prepare, const std::function<bool()>& work) {
  prepare();
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = processor_seconds();
  if (!work()) std::fprintf(stderr, "a run failed\n");
  const double cpu = processor_seconds() - cpu_start;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), cpu};
}

times median(std::vector<times> runs) {
  const auto middle = [&](auto field) {
    std::vector<double> values;
    for (const times& t : runs) values.push_back(t.*field);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  return {middle(&times::elapsed), middle(&times::processor)};
}

constexpr int rounds = 7;

// The loop a programmer would write first to pass a file through.
bool plain_copy(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<unsigned char> block(64 * 1024);
  bool ok = in >= 0 && out >= 0;
  for (ssize_t got; ok && (got = ::read(in, block.data(), block.size())) > 0;)
    ok = ::write(out, block.data(), static_cast<size_t>(got)) == got;
  ::close(in);
  return ::close(out) == 0 && ok;
}

bool fail(const outcome& result) {
  if (result)
    std::fprintf(stderr, "box %d, number %lld\n", static_cast<int>(result->box),
                 static_cast<long long>(result->number));
  return !result;
}

bool edit(int op, const std::string& dos_name) {
  if (!fail(load_text_slot(dos_name))) return false;
  state().edit_op = op;
  return fail(run_edit_pass({[] {}, [](const failure&) {}, [](int, const edit_counts&) {},
                             [](std::string_view name) { load_text_slot(name); }}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s TEXT TABLE [CORRECTION]\n", argv[0]);
    return 2;
  }
  const int only = argc == 4 ? std::atoi(argv[3]) : 0;
  const std::string text = argv[1], table = argv[2];
  const fs::path work = fs::path(text).parent_path();
  const std::string copy = (work / "edit.txt").string(), plain_out = (work / "plain.out").string();
  reset_state();
  if (!reserve_slot_buffers()) return 1;
  state().work_mode = work_kind::edit_mode;

  std::printf("%ju bytes, headless; medians of %d paired runs, seconds elapsed and processor\n",
              static_cast<std::uintmax_t>(fs::file_size(text)), rounds);
  // Each run starts alike: the text in the page cache, no output file to
  // replace and no old backup to delete, nothing left to write back.
  const auto settle = [&] {
    plain_copy(text, plain_out);
    fs::remove(plain_out);
    // The backup's host name is spelled as the pass spelled it.
    for (const auto& entry : fs::directory_iterator(work))
      if (entry.path().extension() == ".sav") fs::remove(entry.path());
    ::sync();
  };
  const auto fresh_copy = [&] {
    fs::copy_file(text, copy, fs::copy_options::overwrite_existing);
    settle();
  };
  const std::string dos_copy = dos::from_host_argument(copy);
  for (int op = only ? only : first_edit_op; op <= (only ? only : last_edit_op); ++op) {
    std::vector<times> plain_runs, edit_runs;
    for (int round = 0; round < rounds; ++round) {
      // The loop reads a copy made as the correction's is: the page cache
      // may hold a file written one way in larger pieces than another.
      plain_runs.push_back(timed(fresh_copy, [&] { return plain_copy(copy, plain_out); }));
      edit_runs.push_back(timed(fresh_copy, [&] { return edit(op, dos_copy); }));
    }
    const times plain = median(plain_runs), t = median(edit_runs);
    std::printf("correction %-3d %7.3f %7.3f   plain loop %7.3f %7.3f   to plain %.2f, processor %.2f (goal <= 2)\n",
                op, t.elapsed, t.processor, plain.elapsed, plain.processor, t.elapsed / plain.elapsed,
                t.processor / plain.processor);
  }
  if (only) return 0;
  const std::string dos_table = dos::from_host_argument(table);
  std::vector<times> parses;
  for (int round = 0; round < rounds; ++round)
    parses.push_back(timed([] {}, [&] { return fail(read_user_table(dos_table)); }));
  const times parse = median(parses);
  std::printf("%-28s %8.3f %8.3f   (goal: well under 1 s)\n", "user table parser, 1 MB", parse.elapsed,
              parse.processor);
  close_all_slots();
  free_slot_buffers();
  return 0;
}
