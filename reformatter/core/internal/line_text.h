// The line operations are written once over a text's characters and run
// on either kind of text: a CP866 text goes through the job's own lines,
// buffer and files a byte a character; a UTF-8 text through lines and a
// buffer of character units, decoded as it is read and encoded as it is
// written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "reformatter/core/internal/utf8_text.h"
#include "reformatter/core/program_state.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

struct cp866_lines {
  using unit = char;
  using string = std::string;

  explicit cp866_lines(text_job& j)
      : job(j), source(j.source), target(j.target), line(j.line), prev_line(j.prev_line), buffer(j.buffer) {}

  void show_progress() { job.show_progress(); }

  text_job& job;
  text_file& source;
  text_file& target;
  string& line;
  string& prev_line;
  std::span<unit> buffer;
};

struct utf8_lines {
  using unit = text_units::unit;
  using string = std::u32string;

  explicit utf8_lines(text_job& j) : job(j), source(j.source), target(j.target), buffer_(j.buffer.size()) {}
  utf8_lines(const utf8_lines&) = delete;
  utf8_lines& operator=(const utf8_lines&) = delete;
  ~utf8_lines() { state().stray_bytes = source.stray_bytes(); }

  // The bar follows the bytes read: they are what the file's size counts.
  void show_progress() {
    job.chars_done = static_cast<std::uint32_t>(source.bytes_read());
    job.show_progress();
  }

  text_job& job;
  utf8_reader source;
  utf8_writer target;

 private:
  string line_, prev_line_;
  std::vector<unit> buffer_;

 public:
  string& line = line_;
  string& prev_line = prev_line_;
  std::span<unit> buffer{buffer_};
};

// Runs `pass` over the job's text in the characters its source was read as.
template <class Pass>
void on_lines(text_job& job, Pass&& pass) {
  if (job.source.encoding() == text_encoding::utf8) {
    utf8_lines text(job);
    pass(text);
  } else {
    cp866_lines text(job);
    pass(text);
  }
}

}  // namespace reformatter
