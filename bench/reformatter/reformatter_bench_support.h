// What the reformatter's benchmarks share: the Russian text they run on,
// a job run as the menu would run it, and processor time as the measure.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/cp866.h"
#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/text_job.h"

namespace bench {

constexpr std::size_t text_size = 10 << 20;

enum class text_form {
  wrapped,              // paragraphs of twelve lines of up to 72 characters
  one_line_paragraphs,  // each paragraph a single line, as texts to be split come
  html_page,            // the wrapped text as a page of paragraphs and entities
};

// Russian prose with hyphenated line ends, an empty line between
// paragraphs and CR LF line ends, the same for every run.
inline std::string russian_text(text_form form, std::size_t size = text_size) {
  const std::string_view words[] = {
      "Съешь"_cp866, "же"_cp866, "ещё"_cp866, "этих"_cp866, "мягких"_cp866, "французских"_cp866,
      "булок,"_cp866, "да"_cp866, "выпей"_cp866, "чаю."_cp866, "Широкая"_cp866, "электрификация"_cp866,
      "южных"_cp866, "губерний"_cp866, "даст"_cp866, "мощный"_cp866, "толчок"_cp866, "подъёму"_cp866,
      "сельского"_cp866, "хозяйства"_cp866, "-"_cp866, "Ах,"_cp866, "Новгород!"_cp866, "пере-"_cp866};
  const bool one_line = form == text_form::one_line_paragraphs, html = form == text_form::html_page;
  const std::string paragraph_end = html ? "</p>\r\n<p class=\"text\">&nbsp;&laquo;" : one_line ? "\r\n" : "\r\n\r\n";
  std::mt19937 random(1995);
  std::string text, line;
  text.reserve(size + 1000);
  int lines_in_paragraph = 0;
  if (html) text += "<html><body>\r\n<p>";
  while (text.size() < size) {
    const std::string_view word = words[random() % std::size(words)];
    if (line.size() + word.size() + 1 > 72) {
      text += line;
      text += one_line ? " " : "\r\n";
      line.clear();
      if (++lines_in_paragraph == 12) {
        text += paragraph_end;
        lines_in_paragraph = 0;
      }
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (html) text += "</p></body></html>\r\n";
  return text;
}

// The same text as a Linux editor writes it: LF alone ends each line.
inline std::string with_unix_line_ends(std::string_view dos_text) {
  std::string text;
  text.reserve(dos_text.size());
  for (const char c : dos_text)
    if (c != '\r') text += c;
  return text;
}

// The loop a programmer would write first: a block in, a table look-up per
// byte, the block out. The floor of every pass that looks at each byte.
inline void plain_map_loop(const std::string& from, const std::string& to, const reformatter::byte_map& map) {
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
inline double seconds_of(const std::function<void()>& work) {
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

inline double median_of(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A standard job on state().file_name, one operation, the job's end.
template <class Job, class Operation>
std::function<void()> job_run(Operation operation) {
  return [=] {
    Job job{reformatter::text_job::init};
    (job.*operation)();
  };
}

}  // namespace bench
