// The reformatter's program-wide variables. Start-up fills one of these and
// every job and screen reads and writes it, so that a test can start the
// program afresh in-process.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "reformatter/core/text_file.h"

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
  // The host name of the text whose backup, made by this run, holds the
  // backup name the last refused job wanted; empty when none did.
  std::string backup_clash;
  // The host name of the older backup the last refused job could not set
  // aside (every name NAME.BA0 to NAME.BA9 taken); empty when none.
  std::string backup_stuck;
  bool normal_mode = true;
  std::uint8_t menu_choice = 1;
  picked_file_record picked_file;
  // What the last echo slicing wrote: its first part and how many parts.
  std::string first_echo_part;
  unsigned echo_parts = 0;
  // The part names the slicings of this run gave their parts, each with the
  // text it is a part of, whose later slicing may replace it; and the part
  // name a refused slicing found taken.
  std::map<std::string, std::string> echo_parts_made;
  std::string part_in_the_way;
  // The reading the command line asked for, for every text; none when each
  // text's own first block decides.
  std::optional<text_encoding> forced_encoding;
  // What the last operation read: the kind of its text and how many bytes
  // of a UTF-8 text were no part of a character (carried through as they
  // were).
  text_encoding encoding_read = text_encoding::cp866;
  line_ends line_ends_read = line_ends::cr;
  std::uint64_t stray_bytes = 0;
  // The last code-page conversion asked for was refused: the text is UTF-8.
  bool conversion_refused = false;
  // Told characters done and the file's size each time the progress bar
  // grows, for a watcher without the screen; none when null.
  std::function<void(std::uint64_t done, std::uint64_t size)> progress_watcher;
};

// The one instance of the running program.
program_state& state();

inline constexpr std::size_t max_name_length = 79;

}  // namespace reformatter
