// Each character-wise operation of the reformatter on a 10 MB Russian text,
// headless with the progress bar on, against the plainest loop that does the
// same amount of work: read a block, map it through a table, write it; the
// echo slicer, which works on lines, against fmt. Prints the time of each
// and its ratio to its baseline.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/echo_slicer.h"
#include "reformatter/core/iso_converter.h"
#include "reformatter/core/koi_converter.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/win_converter.h"

namespace {

using namespace reformatter;

constexpr std::size_t text_size = 10 << 20;

// Russian prose of paragraphs of 60 to 75 character lines, an empty line
// between paragraphs, CR LF line ends; as an HTML page when `html`.
std::string russian_text(bool html) {
  const std::string_view words[] = {
      "Съешь"_cp866, "же"_cp866, "ещё"_cp866, "этих"_cp866, "мягких"_cp866, "французских"_cp866,
      "булок,"_cp866, "да"_cp866, "выпей"_cp866, "чаю."_cp866, "Широкая"_cp866, "электрификация"_cp866,
      "южных"_cp866, "губерний"_cp866, "даст"_cp866, "мощный"_cp866, "толчок"_cp866, "подъёму"_cp866,
      "сельского"_cp866, "хозяйства"_cp866, "-"_cp866, "Ах,"_cp866, "Новгород!"_cp866};
  std::mt19937 random(1995);
  std::string text;
  text.reserve(text_size + 200);
  std::string line;
  int lines_in_paragraph = 0;
  if (html) text += "<html><body>\r\n<p>";
  while (text.size() < text_size) {
    const std::string_view word = words[random() % std::size(words)];
    if (line.size() + word.size() + 1 > 72) {
      text += line;
      text += "\r\n";
      line.clear();
      if (++lines_in_paragraph == 12) {
        text += html ? "</p>\r\n<p class=\"text\">&nbsp;&laquo;" : "\r\n";
        lines_in_paragraph = 0;
      }
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (html) text += "</p></body></html>\r\n";
  return text;
}

// The loop a programmer would write first: a block in, a table look-up per
// byte, the block out.
void plain_map_loop(const std::string& from, const std::string& to, const byte_map& map) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<unsigned char> block(1 << 16);
  for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;) {
    for (ssize_t i = 0; i < got; ++i) block[i] = map[block[i]];
    if (::write(out, block.data(), got) != got) std::perror("write");
  }
  ::close(in);
  ::close(out);
}

// Processor time, user and system, of this process and the programs it
// waited for, so that other work on the machine does not tilt the ratios.
double seconds_of(const std::function<void()>& work) {
  const auto now = [] {
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    rusage self{}, children{};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &children);
    return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) +
           seconds(children.ru_stime);
  };
  const double start = now();
  work();
  return now() - start;
}

template <class Job, class Operation>
std::function<void()> job_run(Operation operation, bool normal_mode) {
  return [=] {
    state().normal_mode = normal_mode;
    Job job{text_job::init};
    (job.*operation)();
  };
}

}  // namespace

int main() {
  platform::use_headless();
  std::string dir = (std::filesystem::temp_directory_path() / "convbenchXXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) return 1;
  const std::string host_file = dir + "/text.txt", host_copy = dir + "/plain.out";

  const std::string text = russian_text(false), page = russian_text(true);
  const auto put = [&](const std::string& bytes) {
    std::ofstream(host_file, std::ios::binary | std::ios::trunc) << bytes;
  };
  state().file_name = dos::from_host_argument(host_file);

  // The character operations are measured against the plain loop; the
  // slicer, a line operation, against fmt over the same text.
  const auto plain = [&] { plain_map_loop(host_file, host_copy, koi_to_dos_map); };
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
      {"KOI8-R -> CP866", &text, job_run<koi_converter>(&koi_converter::convert_file, true), "plain", plain},
      {"CP866 -> KOI8-R", &text, job_run<koi_converter>(&koi_converter::convert_file, false), "plain", plain},
      {"ISO -> CP866", &text, job_run<iso_converter>(&iso_converter::convert_file, true), "plain", plain},
      {"CP866 -> ISO", &text, job_run<iso_converter>(&iso_converter::convert_file, false), "plain", plain},
      {"Win -> CP866", &text, job_run<win_converter>(&win_converter::convert_file, true), "plain", plain},
      {"CP866 -> Win", &text, job_run<win_converter>(&win_converter::convert_file, false), "plain", plain},
      {"HTML -> text", &page, job_run<win_converter>(&win_converter::html_to_text, true), "plain", plain},
      {"transliterate", &text, job_run<koi_converter>(&koi_converter::transliterate, false), "plain", plain},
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
    const double baseline = seconds_of(op.baseline);
    const double job = seconds_of(op.run);
    std::printf("%-16s %9.4f  %-10s %9.4f %7.2f\n", op.name, job, op.baseline_name, baseline, job / baseline);
  }
  std::filesystem::remove_all(dir);
}
