// Each character-wise operation of the reformatter on a 10 MB Russian text,
// headless with the progress bar on, against the plainest loop that does the
// same amount of work: read a block, map it through a table, write it.
// Prints the time of each and its ratio to that loop.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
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
using clock_type = std::chrono::steady_clock;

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

double seconds_of(const std::function<void()>& work) {
  const auto start = clock_type::now();
  work();
  return std::chrono::duration<double>(clock_type::now() - start).count();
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

  struct operation {
    const char* name;
    const std::string* input;
    std::function<void()> run;
  };
  const operation operations[] = {
      {"KOI8-R -> CP866", &text, job_run<koi_converter>(&koi_converter::convert_file, true)},
      {"CP866 -> KOI8-R", &text, job_run<koi_converter>(&koi_converter::convert_file, false)},
      {"ISO -> CP866", &text, job_run<iso_converter>(&iso_converter::convert_file, true)},
      {"CP866 -> ISO", &text, job_run<iso_converter>(&iso_converter::convert_file, false)},
      {"Win -> CP866", &text, job_run<win_converter>(&win_converter::convert_file, true)},
      {"CP866 -> Win", &text, job_run<win_converter>(&win_converter::convert_file, false)},
      {"HTML -> text", &page, job_run<win_converter>(&win_converter::html_to_text, true)},
      {"transliterate", &text, job_run<koi_converter>(&koi_converter::transliterate, false)},
      {"echo slicer", &text, [] {
         echo_slicer job;
         job.run();
       }},
  };

  std::printf("%-16s %10s %10s %7s   (%zu bytes, headless, progress bar on)\n", "operation", "job s",
              "plain s", "ratio", text.size());
  for (const auto& op : operations) {
    put(*op.input);
    const double plain = seconds_of([&] { plain_map_loop(host_file, host_copy, koi_to_dos_map); });
    const double job = seconds_of(op.run);
    std::printf("%-16s %10.4f %10.4f %7.2f\n", op.name, job, plain,
                job / plain);
  }
  std::filesystem::remove_all(dir);
}
