// The reformatter's object tree: every operation is a method of a text job
// that owns the source and target of one run over the file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dos.h"
#include "reformatter/core/text_file.h"

namespace reformatter {

class base_object {
 public:
  virtual ~base_object() = default;

  std::uint16_t highlight_delta = 0;
  dos::search_record file_info{};
};

class text_job : public base_object {
 public:
  // The standard constructor: the backup rotation of state().file_name.
  static constexpr struct init_t {} init{};
  explicit text_job(init_t);
  ~text_job() override;  // done

  virtual void show_usage_box();
  virtual void show_progress();

  std::array<char, 32768> buffer{};
  std::string line;
  std::string prev_line;
  text_file source;
  text_file target;
  std::uint32_t chars_done = 0;
  std::uint16_t buffer_len = 0;
  std::uint16_t break_pos = 0;
  char last_char = 0;
  bool heading = false;
  bool new_paragraph = false;

 protected:
  // For descendants that build their own start (the echo slicer, the menu):
  // no file is touched.
  text_job();
};

}  // namespace reformatter
