// Each line and paragraph operation of the reformatter on a 10 MB Russian
// text, headless with the progress bar on, against fmt -w 75 reflowing the
// same text. Prints the time of each and its ratio to fmt.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "reformatter/core/empty_line_filter.h"
#include "reformatter/core/paragraph_spacer.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/reflow_job.h"

namespace {

using namespace reformatter;
using clock_type = std::chrono::steady_clock;

constexpr std::size_t text_size = 10 << 20;

// Russian prose in paragraphs of twelve lines of up to 72 characters, some
// of them hyphenated at the end, an empty line between paragraphs and CR LF
// line ends; with `one_line_paragraphs` each paragraph is a single line, as
// texts to be split come.
std::string russian_text(bool one_line_paragraphs) {
  const std::string_view words[] = {
      "Съешь"_cp866, "же"_cp866, "ещё"_cp866, "этих"_cp866, "мягких"_cp866, "французских"_cp866,
      "булок,"_cp866, "да"_cp866, "выпей"_cp866, "чаю."_cp866, "Широкая"_cp866, "электрификация"_cp866,
      "южных"_cp866, "губерний"_cp866, "даст"_cp866, "мощный"_cp866, "толчок"_cp866, "подъёму"_cp866,
      "сельского"_cp866, "хозяйства"_cp866, "-"_cp866, "Ах,"_cp866, "Новгород!"_cp866, "пере-"_cp866};
  std::mt19937 random(1995);
  std::string text, line;
  text.reserve(text_size + 1000);
  int lines_in_paragraph = 0;
  while (text.size() < text_size) {
    const std::string_view word = words[random() % std::size(words)];
    if (line.size() + word.size() + 1 > 72) {
      text += line;
      text += one_line_paragraphs ? " " : "\r\n";
      line.clear();
      if (++lines_in_paragraph == 12) {
        text += one_line_paragraphs ? "\r\n" : "\r\n\r\n";
        lines_in_paragraph = 0;
      }
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  return text;
}

double seconds_of(const std::function<void()>& work) {
  const auto start = clock_type::now();
  work();
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

template <class Job, class Operation>
std::function<void()> job_run(Operation operation) {
  return [=] {
    Job job{text_job::init};
    (job.*operation)();
  };
}

}  // namespace

int main() {
  platform::use_headless();
  std::string dir = (std::filesystem::temp_directory_path() / "reflowbenchXXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) return 1;
  const std::string host_file = dir + "/text.txt", fmt_out = dir + "/fmt.out";
  state().file_name = dos::from_host_argument(host_file);

  const std::string wrapped = russian_text(false), long_lines = russian_text(true);
  struct operation {
    const char* name;
    const std::string* input;
    std::function<void()> run;
  };
  const operation operations[] = {
      {"split_lines", &long_lines, job_run<reflow_job>(&reflow_job::split_lines)},
      {"merge_paragraphs", &wrapped, job_run<reflow_job>(&reflow_job::merge_paragraphs)},
      {"reflow_paragraphs", &wrapped, job_run<reflow_job>(&reflow_job::reflow_paragraphs)},
      {"add empty lines", &wrapped, job_run<paragraph_spacer>(&paragraph_spacer::run)},
      {"remove_empty_lines", &wrapped, job_run<empty_line_filter>(&empty_line_filter::remove_empty_lines)},
      {"collapse_empty_lines", &wrapped, job_run<empty_line_filter>(&empty_line_filter::collapse_empty_lines)},
  };

  std::printf("%-22s %8s %8s %7s   (%zu bytes, headless, progress bar on)\n", "operation", "job s", "fmt s",
              "ratio", wrapped.size());
  const std::string fmt_command = "fmt -w 75 < '" + host_file + "' > '" + fmt_out + "'";
  for (const auto& op : operations) {
    std::ofstream(host_file, std::ios::binary | std::ios::trunc) << *op.input;
    int fmt_status = 0;
    const double fmt = seconds_of([&] { fmt_status = std::system(fmt_command.c_str()); });
    if (fmt_status != 0) {
      std::fprintf(stderr, "fmt failed\n");
      return 1;
    }
    const double job = seconds_of(op.run);
    std::printf("%-22s %8.4f %8.4f %7.2f\n", op.name, job, fmt, job / fmt);
  }
  std::filesystem::remove_all(dir);
}
