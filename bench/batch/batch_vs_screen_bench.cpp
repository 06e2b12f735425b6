// One 100 MB text through the batch form and through the screen form (the
// menu driven by keys, headless) of the program named by the first
// argument, the same job each way: prints the processor time of both and
// their ratio, and checks that both wrote the same bytes.
//   batch_vs_screen_bench recoder TEXT      "Koi =-> Alt", recoder -m koi-to-dos
//   batch_vs_screen_bench QAX_TEXT TEXT     "Убрать переносы", QAX_TEXT -o reflow
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/reformatter/reformatter_bench_support.h"
#include "platform/dos/dos.h"
#include "platform/screen/headless.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/program_exit.h"
#include "recoder/app/recoder_command.h"
#include "recoder/app/recoder_program.h"
#include "reformatter/app/qax_text.h"
#include "reformatter/app/qax_text_command.h"
#include "tests/support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

struct program {
  std::string_view name;
  std::string output;  // the file the job writes, beside the text
  platform::key_script keys;
  int (*screen)(const std::vector<std::string>&);
  int (*batch)(const std::vector<std::string>&);
  std::vector<std::string> switches;
};

program program_named(std::string_view name) {
  namespace scan = keyboard::scan;
  platform::key_script keys;
  if (name == "recoder") {
    for (int i = 0; i < 4; ++i) keys.extended(scan::down);
    keys.enter().extended(scan::left).enter().key(' ').escape();
    return {name, "text.k_a", keys, recoder::run_recoder, recoder::run_recoder_command, {"-m", "koi-to-dos"}};
  }
  keys.extended(scan::down).enter().escape();
  const auto screen = [](const std::vector<std::string>& file) { return reformatter::run_qax_text(file); };
  return {name, "text.txt", keys, screen, reformatter::run_qax_text_command, {"-o", "reflow"}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: batch_vs_screen_bench recoder|QAX_TEXT TEXT\n");
    return 2;
  }
  program p = program_named(argv[1]);
  const fs::path text = fs::absolute(argv[2]);
  const test_support::scratch_directory scratch{"batchbench", test_support::scratch_directory::current::entered};
  // The recoder's viewer search asks nothing when the viewer is at hand.
  test_support::write_bytes(scratch.host("WPVIEW.EXE"), "#!/bin/sh\n");
  fs::permissions(scratch.host("WPVIEW.EXE"), fs::perms::owner_exec, fs::perm_options::add);
  const auto run = [&](bool screen) {
    fs::remove(scratch.host(p.output));
    fs::copy_file(text, scratch.host("text.txt"), fs::copy_options::overwrite_existing);
    fs::remove(scratch.host("text.BAK"));
    int code = 0;
    const double seconds = bench::seconds_of([&] {
      if (screen) {
        platform::use_headless(p.keys);
        code = platform::run_program([&] { return p.screen({dos::from_host_argument("text.txt")}); });
      } else {
        std::vector<std::string> arguments = p.switches;
        arguments.push_back("text.txt");
        code = p.batch(arguments);
      }
    });
    if (code != 0) std::fprintf(stderr, "%s form ended with %d\n", screen ? "screen" : "batch", code);
    fs::rename(scratch.host(p.output), scratch.host(screen ? "screen.out" : "batch.out"));
    return seconds;
  };
  const double screen = run(true);
  const double batch = run(false);
  const bool same = test_support::read_bytes(scratch.host("screen.out")) == test_support::read_bytes(scratch.host("batch.out"));
  std::printf("%-8s %zu bytes: screen %.3f s, batch %.3f s CPU, batch/screen %.2f, %s\n", argv[1],
              static_cast<std::size_t>(fs::file_size(text)), screen, batch, batch / screen,
              same ? "same bytes" : "OUTPUTS DIFFER");
  return same ? 0 : 1;
}
