// The reformatter's program-wide variables. Start-up fills one of these and
// every job and screen reads and writes it, so that a test can start the
// program afresh in-process.
#pragma once

#include <cstdint>
#include <string>

namespace reformatter {

struct picked_file_record {
  std::uint8_t attr = 0;
  std::uint32_t time = 0;
  std::uint32_t size = 0;
  std::string name;            // up to 12 characters, 8.3
  std::string dialog_result;   // the full path, up to 79 characters
};

struct program_state {
  std::string file_name;       // up to 79 characters, CP866 DOS path
  std::string backup_name;     // up to 79 characters
  bool normal_mode = true;
  std::uint8_t menu_choice = 1;
  picked_file_record picked_file;
};

// The one instance of the running program.
program_state& state();

inline constexpr std::size_t max_name_length = 79;

}  // namespace reformatter
